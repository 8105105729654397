#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/Singletons.h"

namespace classic {

// The classic boot, one per "sceneMain". When created it sets the engine options, loads both modes' save
// records, creates the classic services as its children, and starts the procedures launch, preload, menu and
// main game; then it drives the procedure machine once per frame.
class GameLanch : public SingletonAutoMono<GameLanch> {
 public:
  // A new child object named after T holding a new T.
  template <class T>
  T* AddManager() {
    engine::GameObject* go = engine::GameObject::Create(SingletonName<T>());
    go->transform()->SetParent(transform(), false);
    return go->AddComponent<T>();
  }

  // The current procedure's class name, empty before the machine starts (read-only; shown in tree dumps).
  std::string curProcedure() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CreateServices();
  void StartProcedures();
};

}  // namespace classic
