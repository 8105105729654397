#pragma once
#include "engine/fsm/ProcedureBase.h"

namespace classic {

// The rest of the scene's life: the in-level screen. Level runs return to the menu view inside this procedure.
class Procedure_MainGame : public engine::fsm::ProcedureBase {
 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
};

}  // namespace classic
