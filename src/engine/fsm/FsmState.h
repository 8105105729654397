#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/fsm/Fsm.h"

namespace engine::fsm {

// A state of an Fsm. The machine calls the hooks; the base versions do nothing.
//   OnInit     once, when the machine is created, in the order the states were given
//   OnEnter    when the state becomes current
//   OnUpdate   each Fsm::Update while current
//   OnLeave    when it stops being current; isShutdown is true when the machine is being destroyed
//   OnDestroy  once, when the machine is destroyed, in the order the states were given
class FsmState {
 public:
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;
  virtual ~FsmState() = default;

 protected:
  FsmState() = default;

  virtual void OnInit(Fsm& /*fsm*/) {}
  virtual void OnEnter(Fsm& /*fsm*/) {}
  virtual void OnUpdate(Fsm& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void OnLeave(Fsm& /*fsm*/, bool /*isShutdown*/) {}
  virtual void OnDestroy(Fsm& /*fsm*/) {}

  // Leaves the current state and enters T before returning (see Fsm::ChangeState for calls made while a change
  // is already under way).
  template <class T>
  void ChangeState(Fsm& fsm) {
    static_assert(std::is_base_of_v<FsmState, T>, "T must be a state type");
    fsm.ChangeState(typeid(T));
  }

 private:
  friend class Fsm;
};

}  // namespace engine::fsm
