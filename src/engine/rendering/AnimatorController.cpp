/*
 * Builds animator controllers, either step by step through the Add methods or from JSON text, and
 * registers the loader for ".anim.json" resources. Names are hashed and then resolved to indexes
 * while loading, so at run time transitions and conditions address states and parameters by
 * position. FromJson therefore works in a fixed order: parameters, then states with their tracks,
 * then transitions, then the default state. Anything it rejects ends in an exception, and no
 * half-built controller is returned.
 */
#include "engine/rendering/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace engine {

int AnimatorHash(const std::string& name) {
  // FNV-1a over the short name ("Base Layer.Idle" and "Idle" are the same state).
  std::string_view n = name;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; 11
  // is the length of "Base Layer.".
  if (n.rfind("Base Layer.", 0) == 0) n.remove_prefix(11);
  uint32_t h = 2166136261u;
  // The bytes are taken as unsigned, since a signed char above 127 would be sign-extended and
  // change the hash on some platforms.
  for (unsigned char c : n) {
    h ^= c;
    h *= 16777619u;
  }
  // The id may be negative, so a negative hash is a valid one and not a sign of failure.
  return static_cast<int>(h);
}

// Gives the first match or -1. Names are compared by hash alone, here and in FindParameter.
int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// The returned index is what AnimatorCondition::parameter expects. Duplicate names are not
// refused; lookups find the first.
int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
  parameters_.push_back({name, AnimatorHash(name), type, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

// Any hash already in the state is overwritten. The length is not checked here but must be above
// 0, because Animator divides by it.
int AnimatorController::AddState(AnimatorStateDef state) {
  state.hash = AnimatorHash(state.name);
  states_.push_back(std::move(state));
  return static_cast<int>(states_.size()) - 1;
}

// A fromState past the last state is ignored without an error, so add the state first. The target
// is not checked either, and Animator uses it directly as an index.
void AnimatorController::AddTransition(int fromState, AnimatorTransition t) {
  if (fromState < 0) {
    anyState_.push_back(std::move(t));
  } else if (static_cast<size_t>(fromState) < states_.size()) {
    states_[static_cast<size_t>(fromState)].transitions.push_back(std::move(t));
  }
}

namespace {

using nlohmann::json;

// Being noreturn lets ParseType and ParseOp end in a call to it without a return value.
[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

// contains() is also false when j is not an object, so an entry of the wrong shape ends in this
// error too.
std::string Str(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key) || !j[key].is_string()) Bad(where + ": \"" + key + "\" must be a text");
  return j[key].get<std::string>();
}

// Only a missing key gives the fallback; a value of the wrong type is an error.
float Num(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) Bad(where + ": \"" + key + "\" must be a number");
  return j[key].get<float>();
}

AnimatorParameterType ParseType(const std::string& t, const std::string& where) {
  if (t == "float") return AnimatorParameterType::Float;
  if (t == "int") return AnimatorParameterType::Int;
  if (t == "bool") return AnimatorParameterType::Bool;
  if (t == "trigger") return AnimatorParameterType::Trigger;
  Bad(where + ": unknown parameter type '" + t + "' (float, int, bool, trigger)");
}

AnimatorCondition::Mode ParseOp(const std::string& op, const std::string& where) {
  using M = AnimatorCondition::Mode;
  // The symbols are second spellings of the comparison words; "if" and "ifNot" have none.
  static const std::pair<const char*, M> ops[] = {{"if", M::If},           {"ifNot", M::IfNot},  {"greater", M::Greater},
                                                   {"less", M::Less},       {"equals", M::Equals}, {"notEqual", M::NotEqual},
                                                   {">", M::Greater},       {"<", M::Less},        {"==", M::Equals},
                                                   {"!=", M::NotEqual}};
  for (auto& [name, mode] : ops)
    if (op == name) return mode;
  Bad(where + ": unknown condition op '" + op + "'");
}

AnimatorTrack ParseTrack(const json& j, const std::string& where) {
  if (!j.is_object()) Bad(where + ": a track is an object");
  AnimatorTrack t;
  if (j.contains("path")) t.path = Str(j, "path", where);
  // "material" is looked for before "active", and both before a component field. For "active" only
  // the key's presence counts, not its value.
  if (j.contains("material")) {
    t.kind = AnimatorTrack::Kind::Material;
    t.field = Str(j, "material", where);
  } else if (j.contains("active")) {
    t.kind = AnimatorTrack::Kind::Active;
  } else {
    t.kind = AnimatorTrack::Kind::Field;
    t.component = Str(j, "component", where);
    t.field = Str(j, "field", where);
  }
  // At least one key is required, because FromJson takes keys.back() and the evaluation starts
  // from keys[0].
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) Bad(where + ": a track needs \"keys\"");
  for (const json& k : j["keys"]) {
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
      // The value is stored as it is; whether it fits its target only shows when the track is
      // applied.
      t.keys.emplace_back(k[0].get<float>(), k[1]);
    } else if (k.is_object() && k.contains("t") && k["t"].is_number() && k.contains("value")) {
      t.keys.emplace_back(k["t"].get<float>(), k["value"]);
    } else {
      Bad(where + ": a key is [seconds, value] or {\"t\": seconds, \"value\": value}");
    }
  }
  // Evaluation relies on ascending times. The sort is stable so that keys with equal times stay in
  // file order, and the later one wins: of [0.5, "a"] and [0.5, "b"], "b" shows at 0.5.
  std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return t;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text) {
  // With exceptions switched off, broken text gives a discarded value, which is reported below
  // like any other wrong input.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) Bad("an animator controller file is a JSON object");
  auto ctl = std::make_shared<AnimatorController>();
  if (root.contains("parameters")) {
    if (!root["parameters"].is_array()) Bad("\"parameters\" must be an array");
    for (const json& p : root["parameters"]) {
      std::string name = Str(p, "name", "parameter");
      auto type = ParseType(p.contains("type") ? Str(p, "type", name) : "float", "parameter " + name);
      float def = 0;
      if (p.contains("default")) {
        // A boolean default is stored as 1 or 0, since all parameter values are floats.
        if (p["default"].is_boolean()) def = p["default"].get<bool>() ? 1.0f : 0.0f;
        else def = Num(p, "default", 0, "parameter " + name);
      }
      ctl->AddParameter(name, type, def);
    }
  }
  if (!root.contains("states") || !root["states"].is_array() || root["states"].empty())
    Bad("\"states\" must be a non-empty array");
  // States first, so transitions may name any of them.
  for (const json& s : root["states"]) {
    AnimatorStateDef st;
    st.name = Str(s, "name", "state");
    std::string where = "state " + st.name;
    st.loop = !s.contains("loop") || (s["loop"].is_boolean() && s["loop"].get<bool>());
    st.speed = Num(s, "speed", 1.0f, where);
    if (s.contains("tracks")) {
      if (!s["tracks"].is_array()) Bad(where + ": \"tracks\" must be an array");
      for (const json& t : s["tracks"]) st.tracks.push_back(ParseTrack(t, where));
    }
    float lastKey = 0;
    for (auto& t : st.tracks) lastKey = std::max(lastKey, t.keys.back().first);
    // Without a "length" the state lasts until its latest key: tracks ending at 0.5 and 2 give 2
    // seconds. If there are no keys after 0, it lasts 1 second.
    st.length = Num(s, "length", lastKey > 0 ? lastKey : 1.0f, where);
    if (st.length <= 0) Bad(where + ": \"length\" must be above 0");
    // The check goes by hash, so "Idle" and "Base Layer.Idle" count as the same name.
    if (ctl->FindState(AnimatorHash(st.name)) >= 0) Bad("two states named '" + st.name + "'");
    ctl->AddState(std::move(st));
  }
  auto parseTransitions = [&](const json& list, int from, const std::string& where) {
    if (!list.is_array()) Bad(where + ": transitions must be an array");
    for (const json& tj : list) {
      AnimatorTransition t;
      std::string to = Str(tj, "to", where);
      t.target = ctl->FindState(AnimatorHash(to));
      if (t.target < 0) Bad(where + ": transition to unknown state '" + to + "'");
      if (tj.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = Num(tj, "exitTime", 1.0f, where);
      }
      if (tj.contains("when")) {
        if (!tj["when"].is_array()) Bad(where + ": \"when\" must be an array of conditions");
        for (const json& cj : tj["when"]) {
          AnimatorCondition c;
          std::string param = Str(cj, "param", where);
          c.parameter = ctl->FindParameter(AnimatorHash(param));
          if (c.parameter < 0) Bad(where + ": condition on unknown parameter '" + param + "'");
          c.mode = ParseOp(cj.contains("op") ? Str(cj, "op", where) : "if", where);
          c.threshold = Num(cj, "value", 0.0f, where);
          t.conditions.push_back(c);
        }
      }
      // With neither, the transition would hold at once and be taken on the first advance.
      if (!t.hasExitTime && t.conditions.empty()) Bad(where + ": a transition needs conditions or an exit time");
      ctl->AddTransition(from, std::move(t));
    }
  };
  // The loop above adds exactly one state per entry, so the position in the file is also the state
  // index.
  for (size_t i = 0; i < root["states"].size(); ++i) {
    const json& s = root["states"][i];
    if (s.contains("transitions")) parseTransitions(s["transitions"], static_cast<int>(i), "state " + ctl->states_[i].name);
  }
  if (root.contains("anyState")) parseTransitions(root["anyState"], -1, "anyState");
  // Without this entry the default stays at index 0, the first state in the file.
  if (root.contains("defaultState")) {
    std::string d = Str(root, "defaultState", "controller");
    int idx = ctl->FindState(AnimatorHash(d));
    if (idx < 0) Bad("defaultState names no state: '" + d + "'");
    ctl->defaultState_ = idx;
  }
  return ctl;
}

namespace {
// The constant exists only so that its initialiser runs the registration during static
// initialisation.
const bool kRegistered = [] {
  Resources::RegisterLoader(".anim.json", typeid(AnimatorController), [](const AssetSource& src) -> std::shared_ptr<Asset> {
    return AnimatorController::FromJson(src.bytes);
  });
  return true;
}();
}  // namespace

}  // namespace engine
