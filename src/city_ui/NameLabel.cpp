#include "city_ui/NameLabel.h"

#include "city_ui/CityLabels.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace City {

// After the frame's updates, so a name given this frame never shows untranslated.
void NameLabel::LateUpdate() {
  auto* text = GetComponent<engine::Text>();
  if (!text || text->text() == shown_) return;
  shown_ = CityLabels::Inst().DisplayName(text->text());
  text->SetText(shown_);
}

MAW_COMPONENT_NAMED(NameLabel, "City.NameLabel") {}

}  // namespace City
