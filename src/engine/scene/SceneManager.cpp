/*
 * Loads scenes from JSON files, either at once or by a request that LoadScene records and
 * ProcessPending carries out later. Both ways end in LoadNow, which checks the file, clears the
 * old world, applies the settings, builds the objects and calls the listeners. ValidateScene
 * shares the reading and building steps but discards the result. The request, the cached build
 * list and the listeners live in the SceneManagerState of the current engine.
 */
#include "engine/scene/SceneManager.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneSettings.h"
#include "engine/scene/TreeBuilder.h"

namespace engine {

namespace {
SceneManagerState& S() { return Engine::current().scenes(); }

// ok tells only whether the file could be opened: an empty file gives an empty string with ok
// true.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::stringstream ss;
  if (ok) ss << f.rdbuf();
  return ss.str();
}

const std::vector<std::string>& BuildList() {
  SceneManagerState& s = S();
  if (!s.buildListRead) {
    // Set before reading, so a missing or malformed list is not tried again on each call. A
    // missing file leaves the list empty without a message.
    s.buildListRead = true;
    std::string file = Engine::current().config().assetsDir + "/Scenes/build.json";
    bool ok = false;
    std::string text = ReadFile(file, ok);
    if (ok) {
      // With exceptions switched off, bad text gives a discarded value, which fails is_object and
      // so ends in the error below.
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (j.is_object() && j.contains("scenes") && j["scenes"].is_array()) {
        for (auto& n : j["scenes"])
          if (n.is_string()) s.buildList.push_back(n.get<std::string>());
      } else {
        Debug::LogError(file + ": expected {\"scenes\": [names...]}");
      }
    }
  }
  return s.buildList;
}

// Gives -1 for a scene outside the build list; LoadNow can still load such a scene by name.
int IndexOf(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneFile(const std::string& name) {
  return Engine::current().config().assetsDir + "/Scenes/" + name + ".scene.json";
}

nlohmann::json ReadScene(const std::string& file) {
  bool ok = false;
  std::string text = ReadFile(file, ok);
  if (!ok) throw TemplateError(file + ": the scene file cannot be read");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& err) {  // parse_error, or out_of_range for a huge number
    throw TemplateError(file + ": not valid JSON (" + err.what() + ")");
  }
  if (!j.is_object()) throw TemplateError(file + ": a scene must be a JSON object");
  for (auto& [key, value] : j.items()) {
    // rfind with position 0 tests the start of the key, so "//note" passes as a remark and "a//b"
    // does not. Other sections must have been registered with SceneSettings before the scene is
    // read.
    if (key != "name" && key != "objects" && key.rfind("//", 0) != 0 && !SceneSettings::Has(key))
      throw TemplateError(file + ": unknown key '" + key + "'");
  }
  if (j.contains("objects") && !j["objects"].is_array()) throw TemplateError(file + ": \"objects\" must be a list");
  return j;
}

// Builds every object of the scene inactive (the caller finishes or aborts); a load error removes what was built.
void BuildScene(TreeBuilder& builder, const nlohmann::json& j) {
  builder.SetSceneMode(true);
  try {
    if (j.contains("objects"))
      for (auto& obj : j["objects"]) builder.BuildRoot(obj, nullptr);
    // Runs once after the last BuildRoot, when all roots of the scene have been built.
    builder.ReadFields();
  } catch (...) {
    builder.Abort();
    throw;
  }
}

void LoadNow(const std::string& name) {
  Engine& e = Engine::current();
  std::string file = SceneFile(name);
  // Comes before the teardown, so an unreadable or malformed file throws while the old scene is
  // still whole. Errors inside the objects show up only in BuildScene, after the old scene is
  // gone.
  nlohmann::json j = ReadScene(file);
  // Loops over a copy, so a change to the engine's list of systems during a callback cannot upset
  // the iteration.
  for (EngineSystem* s : std::vector<EngineSystem*>(e.systems())) s->OnSceneUnloading();
  e.world().DestroyAll(false);
  e.world().ResetActiveScene(name, IndexOf(name));
  SceneSettings::Apply(j, file);
  TreeBuilder builder(file, nullptr);
  BuildScene(builder, j);
  builder.Finish();
  // Copied so that a listener may add or remove listeners. One removed during this round is still
  // called, and one added waits for the next load.
  auto listeners = S().listeners;
  for (auto& [id, fn] : listeners) fn(e.world().activeScene());
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  bool ok = false;
  // Read only to report a missing file at the call; LoadNow reads it again. A second request
  // before the load runs replaces the first.
  ReadFile(SceneFile(name), ok);
  if (!ok) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: there is no " + SceneFile(name));
    return;
  }
  SceneManagerState& s = S();
  s.pendingLoad = name;
  s.hasPending = true;
}

void SceneManager::LoadScene(int buildIndex) {
  std::string name = SceneNameByBuildIndex(buildIndex);
  if (name.empty()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
    return;
  }
  LoadScene(name);
}

void SceneManager::LoadSceneNow(const std::string& name) { LoadNow(name); }

void SceneManager::ValidateScene(const std::string& name) {
  std::string file = SceneFile(name);
  nlohmann::json j = ReadScene(file);
  TreeBuilder builder(file, nullptr);
  BuildScene(builder, j);
  builder.Abort();
}

Scene& SceneManager::GetActiveScene() { return Engine::current().world().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::SceneNameByBuildIndex(int buildIndex) {
  const auto& list = BuildList();
  // An index out of range gives "", which LoadScene(int) takes as not in the list. The sign is
  // tested first because -1 would become a huge size_t.
  return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(buildIndex)] : "";
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  SceneManagerState& s = S();
  int id = s.nextListener++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  auto& l = S().listeners;
  for (auto it = l.begin(); it != l.end(); ++it) {
    // Leaves right after erase, which invalidates the iterator. An unknown id does nothing.
    if (it->first == id) {
      l.erase(it);
      return;
    }
  }
}

void SceneManagerState::ProcessPending() {
  if (!hasPending) return;
  // Cleared before the load, so a failed load is not repeated, and a LoadScene call made by a
  // listener stays pending for the next round.
  hasPending = false;
  // A copy, because LoadNow takes the name by reference and a LoadScene call during the load would
  // overwrite pendingLoad.
  std::string name = pendingLoad;
  try {
    LoadNow(name);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Scene load failed: ") + e.what());
  }
}

}  // namespace engine
