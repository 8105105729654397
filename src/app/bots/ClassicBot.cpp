#include "app/bots/ClassicBot.h"

#include <cstdio>
#include <iostream>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "shell/GameLanch.h"
#include "shell/GameLocalMgr.h"

namespace app {

namespace {
const bool kRegistered = [] {
  AutoplayRegistry::Register("classic", [] { return std::make_unique<ClassicBot>(); });
  return true;
}();

std::string Clock() {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%6.2fs", engine::Time::time());
  return buf;
}
}  // namespace

void ClassicBot::Say(const std::string& line) { std::cout << "[classic " << Clock() << "] " << line << std::endl; }

void ClassicBot::BeforeFrame(engine::Engine&) {
  if (!classic::GameLanch::HasInstance()) return;
  std::string now = classic::GameLanch::GetInstance()->curProcedure();
  if (now != procedure_) {
    procedure_ = now;
    if (now == "Procedure_Launch") Say("boot: save data loaded, services created");
    if (now == "Procedure_PreLoad") Say("loading screen shown");
    if (now == "Procedure_Meun") {
      menuSince_ = engine::Time::time();
      Say("loading done: menu opened");
    }
    if (now == "Procedure_MainGame") Say("run started");
  }
  if (menuSince_ >= 0.0 && engine::Time::time() - menuSince_ >= 1.0 && !done_) {
    DescribeMenu();
    done_ = true;
  }
}

void ClassicBot::DescribeMenu() {
  auto& save = classic::GameLocalMgr::Instance();
  auto* root = engine::Object::FindObject<classic::GameRootCtrl>();
  std::string layout = root && root->_curLevel ? root->_curLevel->name() : "none";
  if (size_t clone = layout.find("(Clone)"); clone != std::string::npos) layout.erase(clone);
  Say("level " + std::to_string(save.OutLevel() + 1) + " on layout " + layout + " with " +
      std::to_string(classic::Common::Instance()._levelMaxChild) + " things to swallow; coins " +
      std::to_string(save.Coin()) + ", diamonds " + std::to_string(save.Diamond()));
}

void ClassicBot::Finish(engine::Engine&) {
  if (!done_) Say("stopped before the menu opened (procedure: " + (procedure_.empty() ? "none" : procedure_) + ")");
}

}  // namespace app
