/*
 * Clears the open views on entry, so that UI_Game is shown on its own.
 */
#include "classic_boot/Procedure_MainGame.h"

#include "classic_ui/UIMgr.h"

namespace classic {

void Procedure_MainGame::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Game", "");
}

}  // namespace classic
