#pragma once
#include <type_traits>

#include "engine/fsm/FsmState.h"

namespace engine::fsm {

// The state machine that runs the procedures.
using ProcedureOwner = Fsm;

// A stage of the game's flow (launch, preload, menu...), run by the ProcedureManager. Override the hooks of
// FsmState: OnInit, OnEnter, OnUpdate, OnLeave, OnDestroy, each given the ProcedureOwner.
class ProcedureBase : public FsmState {
 protected:
  ProcedureBase() = default;

  // Leaves this procedure (OnLeave with isShutdown false) and enters T (OnEnter) before returning.
  template <class T>
  void ChangeState(ProcedureOwner& owner) {
    static_assert(std::is_base_of_v<ProcedureBase, T>, "T must be a procedure type");
    FsmState::ChangeState<T>(owner);
  }
};

}  // namespace engine::fsm
