#pragma once
#include <any>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "classic/GameRootCtrl.h"
#include "classic/PlayerControler.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "foundation/EventMgr.h"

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

// Every event trace line (bus, event, payload) while it lives: the sound plays of bus "audio", say.
class TraceLog {
 public:
  struct Line {
    std::string bus, event;
    nlohmann::json payload;
    float time;
  };
  TraceLog() {
    engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json& p) {
      lines.push_back({bus, event, p, engine::Time::time()});
    });
  }
  ~TraceLog() { engine::EventTrace::SetSink(nullptr); }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;
  // Times of the plays of a clip.
  std::vector<float> Plays(const std::string& url) const {
    std::vector<float> out;
    for (const Line& l : lines)
      if (l.bus == "audio" && l.payload.is_object() && l.payload.value("url", "") == url) out.push_back(l.time);
    return out;
  }
  std::vector<Line> lines;
};

// The level root from the game's template (fixture tables), in a scene with a "Canvas", after its first frame.
class HoleTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    engine::GameObject::Create("Canvas", true)->AddComponent<engine::Canvas>();
    classic::UIMgr::Instance()->init();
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
