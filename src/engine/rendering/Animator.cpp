/*
 * Runs one object's animation state machine from an AnimatorController, which is only read here;
 * the state index, time and parameter values live in the Animator. Advance moves the time, tries
 * transitions and then writes the tracks. With a controller, each change of state goes through
 * Enter, which writes the new pose at once. Rebind has to copy the parameters before conditions
 * are tested, because conditions find them by position.
 */
#include "engine/rendering/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/AnimatorController.h"
#include "engine/rendering/AnimatorSystem.h"
#include "engine/rendering/AnimatorTracks.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
constexpr int kFloat = static_cast<int>(AnimatorParameterType::Float);
constexpr int kInt = static_cast<int>(AnimatorParameterType::Int);
constexpr int kBool = static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = static_cast<int>(AnimatorParameterType::Trigger);
}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const { return AnimatorHash(name) == shortNameHash; }

Animator::Animator() { DisableFrameHooks(); }

// The system keeps raw pointers, so this one must be taken out before the object goes away. Find
// gives null when there is no engine.
Animator::~Animator() {
  if (auto* s = AnimatorSystem::Find()) s->Remove(this);
}

int Animator::StringToHash(const std::string& name) { return AnimatorHash(name); }

// Rebinds only if that has not happened yet, so switching the component off and on again keeps its
// state, time and parameters.
void Animator::OnEnable() {
  if (!initialised_) Rebind();
  Engine::current().GetSystem<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  if (auto* s = AnimatorSystem::Find()) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  initialised_ = false;
  Rebind();
}

// params_ must keep the controller's order, since a condition's parameter index is used directly
// on it. The default state is clamped because SetDefaultState takes any int: with 3 states, 7
// becomes 2 and -1 becomes 0.
void Animator::Rebind() {
  initialised_ = true;
  params_.clear();
  state_ = -1;
  time_ = 0;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) params_.push_back({p.hash, static_cast<int>(p.type), p.defaultValue});
  if (!controller_->states().empty()) Enter(std::clamp(controller_->defaultState(), 0, static_cast<int>(controller_->states().size()) - 1), 0);
}

// Track problems can come back every frame, so the same text is logged once per animator. Rebind
// does not clear the list.
void Animator::WarnOnce(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->path() : std::string("?")) + "': " + what);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!controller_) {
    // Without a controller any state name is taken as given.
    initialised_ = true;
    std::string_view n = stateName;
    if (n.rfind("Base Layer.", 0) == 0) n.remove_prefix(11);
    stateName_ = std::string(n);
    time_ = 0;
    return;
  }
  int idx = controller_->FindState(AnimatorHash(stateName));
  if (idx < 0) {
    WarnOnce("state '" + stateName + "' could not be found");
    return;
  }
  (void)layer;
  // Marks the animator as bound, so a later OnEnable or Advance does not rebind and fall back to
  // the default state.
  initialised_ = true;
  Enter(idx, normalizedTime);
}

// A hash cannot be turned back into a name, so without a controller this only warns, unlike Play
// by name.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  (void)layer;
  int idx = controller_ ? controller_->FindState(stateHash) : -1;
  if (idx < 0) {
    WarnOnce("state with hash " + std::to_string(stateHash) + " could not be found");
    return;
  }
  initialised_ = true;
  Enter(idx, normalizedTime);
}

bool Animator::HasState(int /*layer*/, int stateHash) const {
  return controller_ && controller_->FindState(stateHash) >= 0;
}

// Needs a controller and a valid index. Entering the current state again restarts it. Resetting
// lastKeys_ to -1 makes the new state write its stepped tracks even where the key number equals
// the old state's. With length 2, a normalizedTime of 0.5 starts at 1 second; negative values
// start at 0.
void Animator::Enter(int stateIndex, float normalizedTime) {
  const auto& st = controller_->states()[static_cast<size_t>(stateIndex)];
  state_ = stateIndex;
  stateName_ = st.name;
  time_ = std::max(0.0f, normalizedTime) * st.length;
  lastKeys_.assign(st.tracks.size(), -1);
  ApplyTracks();
}

// The pointer goes into params_ and is good only until a parameter is added.
Animator::Param* Animator::FindParam(int hash, bool create, int type) {
  for (auto& p : params_)
    if (p.hash == hash) return &p;
  if (!create) return nullptr;
  params_.push_back({hash, type, 0.0f});
  return &params_.back();
}

const Animator::Param* Animator::FindParam(int hash) const {
  for (const auto& p : params_)
    if (p.hash == hash) return &p;
  return nullptr;
}

// With a controller only its parameters exist; without one, parameters appear as they are set.
void Animator::SetParam(int hash, int type, float v) {
  // The type counts only for a parameter created here. A declared trigger set through SetBool
  // stays a trigger, and a transition still clears it.
  Param* p = FindParam(hash, !controller_, type);
  if (!p) {
    WarnOnce("parameter with hash " + std::to_string(hash) + " does not exist");
    return;
  }
  p->value = v;
}

void Animator::SetTrigger(int id) { SetParam(id, kTrigger, 1.0f); }
void Animator::ResetTrigger(int id) { SetParam(id, kTrigger, 0.0f); }
void Animator::SetFloat(int id, float v) { SetParam(id, kFloat, v); }
void Animator::SetInteger(int id, int v) { SetParam(id, kInt, static_cast<float>(v)); }
void Animator::SetBool(int id, bool v) { SetParam(id, kBool, v ? 1.0f : 0.0f); }

float Animator::GetFloat(int id) const {
  const Param* p = FindParam(id);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(int id) const { return static_cast<int>(std::lround(GetFloat(id))); }
bool Animator::GetBool(int id) const { return GetFloat(id) != 0.0f; }
bool Animator::IsTriggerSet(const std::string& name) const { return GetFloat(StringToHash(name)) != 0.0f; }

// normalizedTime is not wrapped for loops: 5 seconds in a 2 second state give 2.5. Without a state
// the length is 1, so seconds and passes are the same number.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  info.shortNameHash = AnimatorHash(stateName_);
  if (controller_ && state_ >= 0) {
    const auto& st = controller_->states()[static_cast<size_t>(state_)];
    info.length = st.length;
    info.loop = st.loop;
    info.speed = st.speed;
    info.normalizedTime = time_ / st.length;
  } else {
    info.length = 1.0f;
    info.normalizedTime = time_;
  }
  return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  using M = AnimatorCondition::Mode;
  // time_ keeps growing over loops, so once the exit time is reached it stays reached until the
  // state is entered again.
  if (t.hasExitTime) {
    const auto& st = controller_->states()[static_cast<size_t>(state_)];
    if (time_ / st.length < t.exitTime) return false;
  }
  for (const auto& c : t.conditions) {
    float v = params_[static_cast<size_t>(c.parameter)].value;
    bool ok = false;
    switch (c.mode) {
      case M::If: ok = v != 0.0f; break;
      case M::IfNot: ok = v == 0.0f; break;
      case M::Greater: ok = v > c.threshold; break;
      case M::Less: ok = v < c.threshold; break;
      case M::Equals: ok = std::fabs(v - c.threshold) < 1e-6f; break;
      case M::NotEqual: ok = std::fabs(v - c.threshold) >= 1e-6f; break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first match in list order wins, and at most one is taken per call. Only the triggers named
// in its own conditions are cleared; those of rejected transitions stay set.
bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool fromAnyState) {
  for (const auto& t : list) {
    // Without this, a bool that stays true would restart its target state on every frame.
    if (fromAnyState && t.target == state_) continue;  // no re-entry of the current state from any state
    if (!ConditionsHold(t)) continue;
    for (const auto& c : t.conditions) {
      auto& p = params_[static_cast<size_t>(c.parameter)];
      if (p.type == kTrigger) p.value = 0.0f;
    }
    Enter(t.target, 0);
    return true;
  }
  return false;
}

// Time moves first, so exit times are tested against the new time. An entered state starts at 0;
// time past the exit point is not carried over. The state's own list is skipped after an any-state
// transition, as it would by then be the new state's list.
void Animator::Advance(float deltaSeconds) {
  if (!initialised_) Rebind();
  time_ += deltaSeconds * speed * (controller_ && state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].speed : 1.0f);
  if (!controller_ || state_ < 0) return;
  if (!TryTransitions(controller_->anyStateTransitions(), true))
    TryTransitions(controller_->states()[static_cast<size_t>(state_)].transitions, false);
  ApplyTracks();
}

void Animator::ApplyTracks() {
  if (!controller_ || state_ < 0 || !gameObject()) return;
  // Not while the object is inactive or still being built from a template (its children may not be there yet);
  // the first frame it is live writes the state.
  if (!gameObject()->activeInHierarchy()) return;
  const auto& st = controller_->states()[static_cast<size_t>(state_)];
  if (st.tracks.empty()) return;
  // With length 2 and time 5, a looping state samples at 1 second, while one that does not loop
  // holds its pose at 2.
  float t = st.loop ? std::fmod(time_, st.length) : std::min(time_, st.length);
  lastKeys_.resize(st.tracks.size(), -1);
  for (size_t i = 0; i < st.tracks.size(); ++i) {
    const auto& track = st.tracks[i];
    // Caught per track, so one bad track does not stop the rest. A stepped key that throws is
    // already noted in lastKeys_ and is not tried again until the key changes or the state is
    // entered again.
    try {
      auto sample = animator_tracks::Evaluate(track, t);
      // Stepped values are written once per key, not every frame.
      if (!sample.blended && lastKeys_[i] == sample.key) continue;
      // A blend stores -1, so the key it ends on is still written once.
      lastKeys_[i] = sample.blended ? -1 : sample.key;
      if (!animator_tracks::Apply(track, *gameObject(), sample.value)) {
        lastKeys_[i] = -1;  // tried again next frame: the target may still come
        WarnOnce("track target '" + track.path + "' of state '" + st.name + "' is missing");
      }
    } catch (const std::exception& e) {
      WarnOnce("state '" + st.name + "': " + e.what());
    }
  }
}

MAW_COMPONENT(Animator) {
  // The controller is registered with its setter, so assigning it this way also rebinds.
  c.Property("controller", &Animator::controller, &Animator::SetController)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode);
}

}  // namespace engine
