#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine::fsm {

class FsmState;

// A finite state machine over a fixed set of states, one per type, addressed by type. Made and destroyed by an
// FsmManager.
//
// State changes run one at a time. A change requested while none is under way (from outside, or from OnUpdate)
// completes before ChangeState returns: OnLeave(false) of the current state, then OnEnter of the new one. A
// change requested while one is under way (from inside OnEnter or OnLeave) is queued and carried out right after
// the running change, before the outermost call returns; queued changes run in request order, each with its own
// leave and enter. Changing to the current state leaves and enters it again. Requests made while the machine is
// being destroyed are ignored with a warning.
//
// Destroying an Fsm object directly calls no hook; FsmManager::DestroyFsm runs the shutdown hooks.
class Fsm {
 public:
  // More changes than this queued behind one another (states bouncing from OnEnter) is a loop: FsmError.
  static constexpr int kMaxChainedChanges = 64;

  Fsm(const Fsm&) = delete;
  Fsm& operator=(const Fsm&) = delete;
  ~Fsm();

  const std::string& name() const { return name_; }
  // Started and not being destroyed.
  bool isRunning() const { return started_ && !shuttingDown_; }
  // A hook of one of its states is running.
  bool isBusy() const { return hookDepth_ > 0; }
  FsmState* currentState() const { return current_; }
  // Elapsed seconds (as given to Update) since the current state was entered.
  float currentStateTime() const { return currentTime_; }
  size_t stateCount() const { return states_.size(); }

  // The state of exactly this type, or null.
  FsmState* GetState(std::type_index type) const;
  // The state whose class is named so (without namespaces), or null: for callers below the code that defines
  // the state types.
  FsmState* FindStateByClassName(std::string_view className) const;
  template <class T>
  T* GetState() const {
    return static_cast<T*>(GetState(typeid(T)));
  }
  template <class T>
  bool HasState() const {
    return GetState(typeid(T)) != nullptr;
  }

  // Enters the first state. FsmError when already started or when the type is not one of the machine's.
  void Start(std::type_index type);
  template <class T>
  void Start() {
    Start(typeid(T));
  }

  // FsmError when not started or when the type is not one of the machine's.
  void ChangeState(std::type_index type);
  template <class T>
  void ChangeState() {
    ChangeState(typeid(T));
  }

  // Calls the current state's OnUpdate; nothing before Start.
  void Update(float elapseSeconds, float realElapseSeconds);

 private:
  friend class FsmManager;
  struct Entry {
    std::type_index type;
    std::unique_ptr<FsmState> state;
  };
  class HookScope;
  class ChangeScope;

  Fsm(std::string name, std::vector<std::unique_ptr<FsmState>> states);
  void Init();
  void Shutdown();
  FsmState& Require(std::type_index type) const;
  void RunQueued();

  std::string name_;
  std::vector<Entry> states_;
  std::deque<FsmState*> queued_;
  FsmState* current_ = nullptr;
  float currentTime_ = 0.0f;
  int hookDepth_ = 0;
  bool started_ = false;
  bool changing_ = false;
  bool shuttingDown_ = false;
};

}  // namespace engine::fsm
