/*
 * Shows UI_Main and starts the looping music on entry; this class does not change the state
 * itself.
 */
#include "classic_boot/Procedure_Meun.h"

#include "classic_ui/UIMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

void Procedure_Meun::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  UIMgr::Instance()->ShowUIView("UI_Main", "");
  SoundMgr::Instance()->play_music(SoundName::BgMusic, true);
}

}  // namespace classic
