#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The live objects of one engine: ownership, scenes, activation, the per-frame lists and deferred destruction.
class World {
 public:
  World();
  ~World();

  GameObject* CreateObject(const std::string& name, bool rect, Transform* parent = nullptr, bool constructing = false);
  Component* AddComponent(GameObject* go, std::unique_ptr<Component> component);
  // Ends construction of a template copy: its tree becomes active and its Awakes run.
  void FinishConstruction(GameObject* root);

  void SetActive(GameObject* go, bool active);
  void SetEnabled(Component* c, bool enabled);
  // Recomputes activeInHierarchy after a parent change and runs the hooks that follow from it.
  void RefreshActive(GameObject* go);

  void ScheduleDestroy(Object* obj, double atTime);
  void DestroyImmediate(Object* obj);
  void DestroyAll(bool includeSurvivors);
  void MarkSurvivor(GameObject* root);

  Scene& activeScene() { return *active_; }
  Scene& survivorScene() { return survivors_; }
  void ResetActiveScene(const std::string& name, int buildIndex);
  // Loaded scenes in search order: the active one, then the survivors.
  std::vector<Scene*> loadedScenes() { return {active_.get(), &survivors_}; }
  void AttachRoot(GameObject* go, Scene* scene, int index = -1);
  void DetachRoot(GameObject* go);

  // Frame passes.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroys(double now);
  void BroadcastApplicationPause(bool paused);

  size_t objectCount() const { return objects_.size(); }
  void ForEachRoot(const std::function<bool(GameObject*)>& f);

 private:
  struct PhaseList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  void Enlist(Component* c);
  void Delist(Component* c);
  void CompactLists();
  void RunList(int which, const char* hookName);
  void Activate(GameObject* root);
  void Deactivate(GameObject* root);
  void CallEnable(Component* c);
  void CallDisable(Component* c, bool stopCoroutines);
  void DestroyComponentNow(Component* c);
  void DestroyObjectNow(GameObject* go);
  void FreeTree(GameObject* go);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unique_ptr<Scene> active_;
  Scene survivors_;
  PhaseList lists_[3];
  std::vector<Ref<Component>> pendingStarts_;
  struct DestroyRequest {
    Ref<Object> target;
    double atTime;
  };
  std::vector<DestroyRequest> pendingDestroys_;
};

}  // namespace engine
