#include "city_foundation/MonoMgr.h"

#include "city_foundation/MonoController.h"
#include "engine/core/GameObject.h"

namespace City {

MonoMgr::MonoMgr() { Controller(); }

MonoController& MonoMgr::Controller() {
  if (!controller) {
    engine::GameObject* go = engine::GameObject::Create("MonoController");
    go->SetHideFlags(engine::DontSave);
    engine::Object::DontDestroyOnLoad(go);
    controller = go->AddComponent<MonoController>();
  }
  return *controller;
}

engine::CoroutineHandle MonoMgr::StartSequence(engine::Coroutine sequence) {
  return Controller().StartCoroutine(std::move(sequence));
}

void MonoMgr::StopSequence(engine::CoroutineHandle handle) {
  if (controller) controller->StopCoroutine(handle);
}

void MonoMgr::Run(const std::vector<Action<>>& list) {
  // Listeners may add or remove listeners: this frame runs the list as it was.
  CallEach(list);
}

}  // namespace City
