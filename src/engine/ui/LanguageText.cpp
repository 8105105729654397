/*
 * Picks one of three stored strings by system language when the component wakes and writes it into
 * the Text on the same object.
 */
#include "engine/ui/LanguageText.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

// Returns a reference to a member, so the result must not outlive this component. A null Text or
// an empty choice makes Awake do nothing.
const std::string& LanguageText::For(SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return ChineseSimplified;
    case SystemLanguage::ChineseTraditional:
      return ChineseTraditional;
    default:
      return English;
  }
}

void LanguageText::Awake() {
  const std::string& text = For(Application::systemLanguage());
  if (auto* t = gameObject()->GetComponent<Text>(); t && !text.empty()) t->SetText(text);
}

MAW_COMPONENT(LanguageText) {
  c.Field("ChineseSimplified", &LanguageText::ChineseSimplified)
      .Field("ChineseTraditional", &LanguageText::ChineseTraditional)
      .Field("English", &LanguageText::English);
}

}  // namespace engine
