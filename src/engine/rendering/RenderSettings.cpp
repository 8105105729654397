/*
 * Stores fog and ambient light per engine and fills them from a scene's "renderSettings" section.
 * The static accessors all go through S(), which looks up the current engine's state on each call,
 * so switching engines switches the values seen. Loading runs through ApplySection, which resets
 * to the defaults and then applies the keys one by one. The Read helpers report bad values by
 * throwing, and ApplySection turns that into a logged error.
 */
#include "engine/rendering/RenderSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneSettings.h"

namespace engine {

namespace {
RenderSettingsState& S() { return Engine::current().GetSystem<RenderSettingsState>(); }

using nlohmann::json;

// Takes an HTML colour string or an array of 3 or 4 numbers. A string that does not parse falls
// through to the throw at the end.
Color ReadColor(const json& j, const char* key) {
  Color c;
  if (j.is_string() && Color::TryParseHtml(j.get<std::string>().c_str(), c)) return c;
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so [0.4, 0.4, 0.45] becomes an opaque colour.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) throw std::runtime_error(std::string(key) + ": expected a colour");
      f[i] = j[i].get<float>();
    }
    return {f[0], f[1], f[2], f[3]};
  }
  throw std::runtime_error(std::string(key) + ": expected a colour");
}

float ReadFloat(const json& j, const char* key) {
  if (!j.is_number()) throw std::runtime_error(std::string(key) + ": expected a number");
  return j.get<float>();
}

// Accepts the enum's numbers 1 to 3 or a name in either of two spellings. The range check comes
// before the cast, so 0 or 4 throws and never becomes a FogMode without a name.
FogMode ReadFogMode(const json& j) {
  if (j.is_number_integer()) {
    int m = j.get<int>();
    if (m >= 1 && m <= 3) return static_cast<FogMode>(m);
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "linear" || s == "Linear") return FogMode::Linear;
    if (s == "exponential" || s == "Exponential") return FogMode::Exponential;
    if (s == "exponentialSquared" || s == "ExponentialSquared") return FogMode::ExponentialSquared;
  }
  throw std::runtime_error("fogMode: expected \"linear\", \"exponential\" or \"exponentialSquared\"");
}

void ApplySection(const json& section, const std::string& file) {
  // Reset first, so a key the section leaves out gets its default and not the previous scene's
  // value. A null section stops right after this.
  RenderSettings::ResetToDefaults();
  if (section.is_null()) return;
  RenderSettingsState& s = S();
  try {
    if (!section.is_object()) throw std::runtime_error("the section must be an object");
    for (auto& [key, v] : section.items()) {
      if (key == "fog") {
        if (!v.is_boolean()) throw std::runtime_error("fog: expected true or false");
        s.fog = v.get<bool>();
      } else if (key == "fogColor") {
        s.fogColor = ReadColor(v, "fogColor");
      } else if (key == "fogMode") {
        s.fogMode = ReadFogMode(v);
      } else if (key == "fogStartDistance") {
        s.fogStartDistance = ReadFloat(v, "fogStartDistance");
      } else if (key == "fogEndDistance") {
        s.fogEndDistance = ReadFloat(v, "fogEndDistance");
      } else if (key == "fogDensity") {
        s.fogDensity = ReadFloat(v, "fogDensity");
      } else if (key == "ambientLight") {
        s.ambientLight = ReadColor(v, "ambientLight");
      } else {
        Debug::LogWarning(file + ": renderSettings: unknown key '" + key + "' ignored");
      }
    }
  } catch (const std::exception& e) {
    // The first bad value ends the loop, but keys already applied stay. Objects iterate in key
    // order, so with a bad "fogDensity" a valid "ambientLight" is kept while "fogMode" stays at
    // its default.
    Debug::LogError(file + ": renderSettings: " + e.what());
  }
}

// Hooks ApplySection to the section name during static initialisation.
const bool kRegistered = [] {
  SceneSettings::Register("renderSettings", ApplySection);
  return true;
}();
}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEndDistance = d; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { S().ambientLight = c; }

// Copies field by field from a default-built state, so the defaults live in the struct alone. A
// field added there needs a line here too, or it would carry over between scenes.
void RenderSettings::ResetToDefaults() {
  RenderSettingsState& s = S();
  RenderSettingsState fresh;
  s.fog = fresh.fog;
  s.fogColor = fresh.fogColor;
  s.fogMode = fresh.fogMode;
  s.fogStartDistance = fresh.fogStartDistance;
  s.fogEndDistance = fresh.fogEndDistance;
  s.fogDensity = fresh.fogDensity;
  s.ambientLight = fresh.ambientLight;
}

}  // namespace engine
