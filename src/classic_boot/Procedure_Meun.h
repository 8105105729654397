#pragma once
#include "engine/fsm/ProcedureBase.h"

namespace classic {

// The menu: the main screen and the looping background music. The main screen moves on to the main game at
// the first touch on the play field.
class Procedure_Meun : public engine::fsm::ProcedureBase {
 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
};

}  // namespace classic
