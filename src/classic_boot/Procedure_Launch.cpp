/*
 * Picks the language and seeds the skin unlock list on entry, then leaves on its first update.
 * Both steps come before Procedure_PreLoad is entered, so the language is already chosen when the
 * loading screen is asked for.
 */
#include "classic_boot/Procedure_Launch.h"

#include "classic_boot/Procedure_PreLoad.h"
#include "classic_ui/LocalizationMgr.h"
#include "foundation/ConfigRecords.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

LanguageType Procedure_Launch::LanguageFor(engine::SystemLanguage system) {
  switch (system) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return LanguageType::ChineseSimplified;
    case engine::SystemLanguage::ChineseTraditional: return LanguageType::ChineseTraditional;
    default: return LanguageType::English;
  }
}

void Procedure_Launch::LaunchLangenge() {
  LocalizationMgr* loc = LocalizationMgr::Instance();
  loc->SetLanguage(LanguageFor(engine::Application::systemLanguage()));
  loc->LoadCSV();
}

void Procedure_Launch::setLocaData() {
  auto skins = GameConfigDataBase::GetConfigDatas<HoleSkin>();
  GameLocalMgr& save = GameLocalMgr::Instance();
  // An existing list is kept as it is, even if its length no longer matches the skin table.
  if (save.holeLockArr()) return;
  std::string list;
  for (size_t i = 0; i < skins.size(); ++i) {
    if (i > 0) list += ",";
    // Only the first skin starts unlocked: three skins give "True,False,False".
    list += i == 0 ? "True" : "False";
  }
  save.SetHoleLockArr(list);
  save.SaveToLocal();
}

void Procedure_Launch::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  LaunchLangenge();
  setLocaData();
}

void Procedure_Launch::OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ChangeState<Procedure_PreLoad>(owner);
}

}  // namespace classic
