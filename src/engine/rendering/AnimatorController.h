#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Asset.h"

namespace engine {

// Stable id of a state or parameter name (what Animator::StringToHash gives).
int AnimatorHash(const std::string& name);

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // ints and bools as numbers
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int target = -1;  // state index
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
};

// One animated value of a state: a field of a component on the object or a child ("path"), a material property
// of the renderer there, or the child's active flag. Keys are (seconds, value); numbers, vectors and colours are
// interpolated, everything else (sprites, texts, flags) steps.
struct AnimatorTrack {
  enum class Kind { Field, Material, Active };
  Kind kind = Kind::Field;
  std::string path;       // child path from the animator's object, "" for the object itself
  std::string component;  // registered component class (Field), e.g. "Image"
  std::string field;      // field name (Field) or material property (Material)
  std::vector<std::pair<float, nlohmann::json>> keys;
};

struct AnimatorStateDef {
  std::string name;
  int hash = 0;
  float length = 1.0f;  // seconds of one pass
  bool loop = true;
  float speed = 1.0f;
  std::vector<AnimatorTrack> tracks;
  std::vector<AnimatorTransition> transitions;
};

// A state machine for Animator: parameters, states (each optionally driving property tracks) and transitions on
// triggers, conditions or exit time. File format (".anim.json"):
//   {"parameters": [{"name": "velocity", "type": "float"}, {"name": "stop", "type": "trigger"},
//                   {"name": "level", "type": "int", "default": 2}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1,
//                "tracks": [{"path": "Body", "material": "_Color", "keys": [[0, "#FFFFFF"], [0.5, "#FF0000"]]},
//                           {"path": "Icon", "component": "Image", "field": "sprite",
//                            "keys": [[0, {"asset": "UGUI/skins", "sub": "skin1"}]]},
//                           {"path": "Fx", "active": true, "keys": [[0, false], [0.5, true]]}],
//                "transitions": [{"to": "Walk", "when": [{"param": "velocity", "op": "greater", "value": 0.1}]},
//                                {"to": "Hit", "when": [{"param": "stop"}]},
//                                {"to": "Rest", "exitTime": 1.0}]}],
//    "anyState": [{"to": "Die", "when": [{"param": "die", "op": "if"}]}]}
// Ops: "if", "ifNot", "greater", "less", "equals", "notEqual" ("if" is the default).
class AnimatorController final : public Asset {
 public:
  // Throws std::runtime_error naming what is wrong.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& text);

  const char* typeName() const override { return "AnimatorController"; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  int FindState(int hash) const;
  int FindParameter(int hash) const;

  // Built in code (tests, generated content).
  int AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
  int AddState(AnimatorStateDef state);
  void AddTransition(int fromState, AnimatorTransition t);  // fromState -1: from any state
  void SetDefaultState(int index) { defaultState_ = index; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
};

}  // namespace engine
