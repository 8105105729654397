#pragma once
#include <any>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "classic/GameRootCtrl.h"
#include "classic/PlayerControler.h"
#include "classic_ui/EventMgr.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace classic_test {

// Every emission of the classic bus, by name, while it lives.
class BusLog {
 public:
  explicit BusLog(std::vector<std::string> names) {
    handler_ = classic::event_handler::FromFunction([this](const std::string& e, const std::any& u) {
      events.push_back(e);
      payloads.push_back(u);
    });
    for (const auto& n : names) classic::EventMgr::Instance()->AddListener(n, handler_);
    names_ = std::move(names);
  }
  ~BusLog() {
    if (!classic::EventMgr::HasInstance()) return;
    for (const auto& n : names_) classic::EventMgr::Instance()->RemoveListener(n, handler_);
  }
  BusLog(const BusLog&) = delete;
  BusLog& operator=(const BusLog&) = delete;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  std::vector<std::string> events;
  std::vector<std::any> payloads;

 private:
  std::vector<std::string> names_;
  classic::event_handler handler_;
};

// The level root from the game's template (fixture tables), in a scene with a "Canvas", after its first frame.
class HoleTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    engine::GameObject::Create("Canvas", true)->AddComponent<engine::Canvas>();
    auto t = LoadTemplate("Prefabs/GameRoot");
    engine::GameObject* go = engine::Object::Instantiate(t);
    root = static_cast<classic::GameRootCtrl*>(go->AddComponent("GameRootCtrl"));
    world.step();
    hole = root->_playerControler.get();
    // An empty field: the tests place what they need.
    engine::Object::DestroyImmediate(root->_curLevel.get());
    classic::Common::Instance()._levelMaxChild = 100;
  }

  // An obstacle of the game's templates placed on the field (outside the layout).
  engine::GameObject* Place(const std::string& tag, engine::Vector3 at) {
    engine::GameObject* o = Spawn("Prefabs/Obstacles/" + tag);
    o->transform()->SetPosition(at);
    return o;
  }

  // The run as the in-level screen starts it.
  static void StartRun(int seconds = 20) {
    classic::Common& c = classic::Common::Instance();
    c._gameTimer = seconds;
    c._isGame = true;
  }

  classic::GameRootCtrl* root = nullptr;
  classic::PlayerControler* hole = nullptr;
};

}  // namespace classic_test
