/*
 * Runs once, in Awake: it needs a text component on the same object, and without one it logs the
 * key and the object's name and changes nothing.
 */
#include "city_ui/LabelTxt.h"

#include "city_ui/CityLabels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace City {

void LabelTxt::Awake() {
  auto* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Debug::LogError("LabelTxt " + key + ": the object " + gameObject()->name() + " has no text");
    return;
  }
  if (auto caption = CityLabels::Inst().Get(key)) text->SetText(*caption);
}

MAW_COMPONENT_NAMED(LabelTxt, "City.LabelTxt") { c.Field("key", &LabelTxt::key); }

}  // namespace City
