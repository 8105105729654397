#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

enum class SystemLanguage;

// A text of content written in each of the game's three languages: when it wakes, the Text on its object
// takes the one for the system language (Simplified Chinese for Chinese and Simplified Chinese, Traditional
// Chinese for Traditional Chinese, English for every other language, as the game's tables choose). An empty
// entry leaves the text as the template wrote it.
class LanguageText : public Component {
 public:
  std::string ChineseSimplified;
  std::string ChineseTraditional;
  std::string English;

  LanguageText() { DisableFrameHooks(); }
  const std::string& For(SystemLanguage language) const;

 protected:
  void Awake() override;
};

}  // namespace engine
