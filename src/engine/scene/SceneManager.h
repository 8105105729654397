#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Scenes by name or build index. A scene is assets/Scenes/<name>.scene.json; the build list is
// assets/Scenes/build.json ({"scenes": ["sceneMain", ...]}). Loads happen at the end of the frame.
class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  static std::string SceneNameByBuildIndex(int buildIndex);
  // Loads at once (start-up and tests); throws TemplateError when the scene cannot be read.
  static void LoadSceneNow(const std::string& name);
  // Reads a scene file and builds its objects without activating them, then removes them again: throws
  // TemplateError when the file is wrong. The current scene is left as it is.
  static void ValidateScene(const std::string& name);
  // Called after every scene load with the new scene.
  static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);
};

// Engine-side state of scene loading.
class SceneManagerState {
 public:
  std::string pendingLoad;
  bool hasPending = false;
  std::vector<std::string> buildList;
  bool buildListRead = false;
  int nextListener = 1;
  std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
  // Runs a requested load (end of frame).
  void ProcessPending();
};

}  // namespace engine
