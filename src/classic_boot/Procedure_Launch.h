#pragma once
#include <string>

#include "classic_ui/LanguageType.h"
#include "engine/core/Application.h"
#include "engine/fsm/ProcedureBase.h"

namespace classic {

// First procedure: choose the language, make sure the skin unlock list exists, then hand over to the preload
// on the first frame.
class Procedure_Launch : public engine::fsm::ProcedureBase {
 public:
  // Chinese and Chinese Simplified give ChineseSimplified, Chinese Traditional gives ChineseTraditional,
  // everything else English.
  static LanguageType LanguageFor(engine::SystemLanguage system);
  // Sets the localization language from the device and loads its texts.
  void LaunchLangenge();
  // Writes "True,False,...,False" (one entry per skin) into holeLockArr and saves, unless a list exists.
  void setLocaData();

 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
  void OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace classic
