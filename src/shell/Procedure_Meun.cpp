/*
 * Opens the menu by showing UI_Main and starting the background music; views already open are not
 * cleared here.
 */
#include "shell/Procedure_Meun.h"

#include "classic_ui/SoundMgr.h"
#include "classic_ui/SoundName.h"
#include "classic_ui/UIMgr.h"

namespace classic {

void Procedure_Meun::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  UIMgr::Instance()->ShowUIView("UI_Main", "");
  SoundMgr::Instance()->play_music(SoundName::BgMusic, true);
}

}  // namespace classic
