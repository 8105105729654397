/*
 * Runs one current state out of a fixed set keyed by runtime type. ChangeState puts its target
 * into queued_ and either leaves it to the change under way or drains the queue through RunQueued,
 * so a change requested during another one waits until the running hook has returned. HookScope
 * and ChangeScope keep hookDepth_ and changing_ right even when a hook throws. The order of use is
 * Init, Start, then Update and ChangeState, and Shutdown at the end.
 */
#include "engine/fsm/Fsm.h"

#include "engine/core/TypeName.h"

#include "engine/core/Log.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/FsmState.h"

namespace engine::fsm {

// Counts running hooks, so the machine can refuse to be destroyed under one of its own states.
class Fsm::HookScope {
 public:
  explicit HookScope(Fsm& fsm) : fsm_(fsm) { ++fsm_.hookDepth_; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
  ~HookScope() { --fsm_.hookDepth_; }

 private:
  Fsm& fsm_;
};

// Marks a change as under way; when it ends, also by an exception out of a hook, nothing stays queued.
class Fsm::ChangeScope {
 public:
  explicit ChangeScope(Fsm& fsm) : fsm_(fsm) { fsm_.changing_ = true; }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;
  ~ChangeScope() {
    fsm_.changing_ = false;
    fsm_.queued_.clear();
  }

 private:
  Fsm& fsm_;
};

Fsm::Fsm(std::string name, std::vector<std::unique_ptr<FsmState>> states) : name_(std::move(name)) {
  if (states.empty()) throw FsmError("State machine has no states.");
  states_.reserve(states.size());
  for (auto& state : states) {
    if (!state) throw FsmError("State is invalid.");
    // typeid on a reference gives the dynamic class, so the key is the concrete state and two
    // instances of one class are refused.
    const FsmState& current = *state;
    std::type_index type(typeid(current));
    if (GetState(type)) throw FsmError("State type is given twice.");
    states_.push_back(Entry{type, std::move(state)});
  }
}

Fsm::~Fsm() = default;

FsmState* Fsm::GetState(std::type_index type) const {
  for (const Entry& e : states_) {
    if (e.type == type) return e.state.get();
  }
  return nullptr;
}

FsmState* Fsm::FindStateByClassName(std::string_view className) const {
  for (const Entry& e : states_) {
    if (UnqualifiedTypeName(e.type) == className) return e.state.get();
  }
  return nullptr;
}

FsmState& Fsm::Require(std::type_index type) const {
  FsmState* state = GetState(type);
  if (!state) throw FsmError("State type is not in this state machine.");
  return *state;
}

void Fsm::Init() {
  HookScope hook(*this);
  for (Entry& e : states_) e.state->OnInit(*this);
}

void Fsm::Start(std::type_index type) {
  // Looked up first, so an unknown type throws before the machine counts as started.
  FsmState& first = Require(type);
  if (started_) throw FsmError("State machine is already running.");
  started_ = true;
  // Covers the first OnEnter too: a ChangeState made there only queues, and RunQueued below
  // carries it out.
  ChangeScope change(*this);
  current_ = &first;
  currentTime_ = 0.0f;
  {
    HookScope hook(*this);
    first.OnEnter(*this);
  }
  RunQueued();
}

void Fsm::ChangeState(std::type_index type) {
  if (shuttingDown_) {
    Debug::LogWarning("State machine '" + name_ + "' is shutting down; a change of state was ignored.");
    return;
  }
  FsmState& next = Require(type);
  if (!started_) throw FsmError("State machine is not running.");
  // The current state is accepted as a target as well; it is then left and entered again.
  queued_.push_back(&next);
  if (changing_) return;  // the change under way picks it up
  ChangeScope change(*this);
  RunQueued();
}

void Fsm::RunQueued() {
  for (int done = 0; !queued_.empty(); ++done) {
    // Stops states that send each other back and forth forever. The last state entered stays
    // current, and ChangeScope drops the waiting requests.
    if (done == kMaxChainedChanges) throw FsmError("State changes keep requesting further changes.");
    FsmState* next = queued_.front();
    queued_.pop_front();
    HookScope hook(*this);
    current_->OnLeave(*this, false);
    // Switched only after OnLeave, so if that throws, the old state remains current.
    current_ = next;
    currentTime_ = 0.0f;
    next->OnEnter(*this);
  }
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
  if (!isRunning() || !current_) return;
  currentTime_ += elapseSeconds;
  HookScope hook(*this);
  current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void Fsm::Shutdown() {
  if (isBusy()) throw FsmError("State machine cannot be destroyed while one of its states is running.");
  shuttingDown_ = true;
  queued_.clear();
  HookScope hook(*this);
  if (FsmState* last = current_) {
    // Cleared before the hook, so an Update from now on does nothing and the state is not left
    // twice.
    current_ = nullptr;
    last->OnLeave(*this, true);
  }
  // Reaches states that were never entered too, as the counterpart to Init.
  for (Entry& e : states_) e.state->OnDestroy(*this);
}

}  // namespace engine::fsm
