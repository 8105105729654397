#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimatorController;
struct AnimatorTransition;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0.0f;  // passes of the state so far (1.5 = one and a half)
  float length = 0.0f;          // seconds of one pass
  float speed = 1.0f;
  bool loop = true;
  bool IsName(const std::string& name) const;
};

// Plays the states of a controller: advances the current state each frame (scaled or unscaled time), applies its
// tracks, and follows the first transition whose conditions hold (any-state transitions first). Triggers stay set
// until a transition uses them. Without a controller it still keeps the state name, time and parameters it is
// given, so headless logic and tests can look at them.
class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  static int StringToHash(const std::string& name);

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  void SetController(std::shared_ptr<AnimatorController> controller);

  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Enters the state now (normalizedTime in passes). An unknown state logs a warning and changes nothing.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  // Cross-fades are instant here.
  void CrossFade(const std::string& stateName, float /*durationSeconds*/) { Play(stateName); }
  bool HasState(int layer, int stateHash) const;

  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void SetFloat(const std::string& name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int id, float v);
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int id, int v);
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetBool(const std::string& name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int id, bool v);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  bool IsTriggerSet(const std::string& name) const;

  const std::string& GetCurrentStateName() const { return stateName_; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Back to the first pose: parameters to their defaults, the default state at its start.
  void Rebind();
  // Advances by this many seconds now (the engine calls it every frame).
  void Advance(float deltaSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    int hash;
    int type;  // AnimatorParameterType
    float value;
  };
  Param* FindParam(int hash, bool create, int type);
  const Param* FindParam(int hash) const;
  void SetParam(int hash, int type, float v);
  void Enter(int stateIndex, float normalizedTime);
  bool TryTransitions(const std::vector<AnimatorTransition>& list, bool fromAnyState);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ApplyTracks();
  void WarnOnce(const std::string& what);

  std::shared_ptr<AnimatorController> controller_;
  std::vector<Param> params_;
  int state_ = -1;  // index into the controller's states; -1 without a controller
  std::string stateName_;
  float time_ = 0.0f;  // seconds in the current state
  bool initialised_ = false;
  std::vector<int> lastKeys_;  // per track of the current state: the stepped key last written
  std::vector<std::string> warned_;
  int systemIndex_ = -1;
  friend class AnimatorSystem;
};

}  // namespace engine
