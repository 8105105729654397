#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Template;
struct Vector3;
struct Quaternion;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of scene objects and components: identity, lifetime and the engine's object-level operations.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  // False once the object has been destroyed (an object whose destruction is only scheduled is still alive).
  bool alive() const { return life_->alive; }

  // Destroys at the end of the frame (or after delaySeconds of game time). Destroying a game object takes its
  // children with it; destroying a component removes only that component. Transforms cannot be destroyed.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* obj);
  // A live copy of a template, under parent (scene root when null); its Awakes have run when this returns.
  static GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);
  // A copy of a live object and everything under it; references inside the copied tree point into the copy.
  static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
  static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // Keeps a root object (and its tree) alive across scene loads.
  static void DontDestroyOnLoad(Object* obj);
  // First component of type T over the loaded scenes (hierarchy order), active ones unless told otherwise.
  template <class T>
  static T* FindObject(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjects(bool includeInactive = false);

 protected:
  Object();

 private:
  friend class World;
  void Kill() { life_->alive = false; }

  std::shared_ptr<LifeToken> life_;
  uint64_t id_;
};

}  // namespace engine
