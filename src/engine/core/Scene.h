#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, build index and root objects in sibling order. Objects kept across loads live in
// the special "DontDestroyOnLoad" scene.
class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
