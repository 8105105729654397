#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "city_foundation/Singletons.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Asset.h"

namespace engine {
class Transform;
}

namespace City {

// The City's built-in resources by path. Object templates come back as fresh instances (at the scene root or
// under a parent), other assets as they are.
//   ResMgr::Inst().Load<engine::GameObject>("Gulpvale/UI/Canvas");     // an instance
//   ResMgr::Inst().Load<SkinCtrl>(path, skinTrans);                   // an instance's component
//   ResMgr::Inst().Load<engine::TextAsset>("Gulpvale/Excels/Victim"); // the asset
class ResMgr : public BaseManager<ResMgr> {
 public:
  template <class T>
  static constexpr bool kInstance = std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>;

  template <class T>
  auto Load(const std::string& name, engine::Transform* parent = nullptr) {
    if constexpr (kInstance<T>) {
      return As<T>(Instantiate(Fetch(name, std::type_index(typeid(engine::Asset))), parent));
    } else {
      return std::dynamic_pointer_cast<T>(Fetch(name, std::type_index(typeid(T))));
    }
  }

  // Loads on later frames (a timed sequence on MonoMgr); the callback gets the instance or the asset as T,
  // none when the resource is missing or of another type.
  template <class T>
  void LoadAsync(const std::string& name, std::function<void(std::conditional_t<kInstance<T>, T*, std::shared_ptr<T>>)>
                                              callback) {
    StartAsync(name, kInstance<T> ? std::type_index(typeid(engine::Asset)) : std::type_index(typeid(T)),
               [callback = std::move(callback)](std::shared_ptr<engine::Asset> asset) {
                 if (!callback) return;
                 if constexpr (kInstance<T>) {
                   callback(As<T>(Instantiate(asset, nullptr)));
                 } else {
                   callback(std::dynamic_pointer_cast<T>(asset));
                 }
               });
  }

 private:
  friend class BaseManager<ResMgr>;
  ResMgr() = default;

  static std::shared_ptr<engine::Asset> Fetch(const std::string& name, std::type_index type);
  // A copy of the asset when it is an object template; null otherwise.
  static engine::GameObject* Instantiate(const std::shared_ptr<engine::Asset>& asset, engine::Transform* parent);
  void StartAsync(const std::string& name, std::type_index type,
                  std::function<void(std::shared_ptr<engine::Asset>)> done);
  template <class T>
  static T* As(engine::GameObject* go) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return go;
    } else {
      return go ? go->GetComponent<T>() : nullptr;
    }
  }
};

}  // namespace City
