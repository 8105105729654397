#include "app/bots/CityScreenWalker.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/ClassicHoleItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace app {

namespace {
constexpr double kMenuDelay = 1.0;  // on the menu before the first press
constexpr double kPressEvery = 0.5;
constexpr double kRewardDelay = 1.0;

double Now() { return engine::Time::time(); }

// Presses the button at the path of the open panel; false when the panel or the button is not there.
bool Press(const char* panel, const std::string& path) {
  City::BaseUI* ui = City::UIMgr::Inst().GetUI(panel);
  engine::Transform* t = ui ? ui->transform()->Find(path) : nullptr;
  auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->Press();
  return true;
}

// The store's item of the selected skin pressed again.
bool PressSelectedSkin() {
  City::ClassicHoleItem* item = City::ClassicHoleItem::curItem.get();
  if (!item || !item->selectItemBtn) return false;
  item->selectItemBtn->Press();
  return true;
}

// The menu tour, one press each: a panel and the path of its button, or a press of its own.
struct MenuPress {
  const char* panel;
  const char* path;
  bool (*press)() = nullptr;
};
const MenuPress kTour[] = {
    {City::UIName::MainUI, "ShopBtn"},     {City::UIName::HoleUI, nullptr, &PressSelectedSkin},
    {City::UIName::HoleUI, "CloseBtn"},    {City::UIName::MainUI, "LevBtn"},
    {City::UIName::WorldUI, "CloseBtn"},   {City::UIName::MainUI, "SignInBtn"},
    {City::UIName::SignInUI, "SignInBtn"}, {City::UIName::SignInUI, "BackBtn"},
    {City::UIName::MainUI, "SetBtn"},      {City::UIName::SetUI, "PanelImg/CloseBtn"},
    {City::UIName::MainUI, "StartBtn"}};
constexpr size_t kTourSteps = sizeof(kTour) / sizeof(kTour[0]);
}  // namespace

void CityScreenWalker::Step(const Say& say) {
  ReportScreens(say);
  ReportWallet(say);
  if (!started_) WalkMenu();
  TakeReward();
  const std::string& scene = engine::SceneManager::GetActiveScene().name();
  if (started_ && scene == "sceneMain") {
    finished_ = leftCity_;
    leftCity_ = true;
  }
}

void CityScreenWalker::ReportScreens(const Say& say) {
  std::set<std::string> now;
  if (City::UIMgr::HasInst())
    for (const auto& [name, panel] : City::UIMgr::Inst().uiDic)
      if (panel) now.insert(name);
  if (now == open_) return;
  std::string line = "screens:";
  for (const std::string& n : open_)
    if (!now.count(n)) line += " -" + n;
  for (const std::string& n : now)
    if (!open_.count(n)) line += " +" + n;
  open_ = std::move(now);
  say(line);
}

void CityScreenWalker::ReportWallet(const Say& say) {
  if (!City::GameDataMgr::HasInst()) return;
  const City::SaveData& save = City::GameDataMgr::Inst().SaveData;
  if (coin_ >= 0 && save.coin != coin_)
    say("coins " + std::string(save.coin > coin_ ? "paid +" : "spent ") + std::to_string(save.coin - coin_) + " (now " +
        std::to_string(save.coin) + ")");
  if (diamond_ >= 0 && save.diamond != diamond_)
    say("diamonds " + std::string(save.diamond > diamond_ ? "+" : "") + std::to_string(save.diamond - diamond_) + " (now " +
        std::to_string(save.diamond) + ")");
  coin_ = save.coin;
  diamond_ = save.diamond;
}

void CityScreenWalker::WalkMenu() {
  if (menuSince_ < 0) {
    if (!City::UIMgr::Inst().GetUI(City::UIName::MainUI)) return;
    menuSince_ = Now();
    nextPress_ = menuSince_ + kMenuDelay;
  }
  if (Now() < nextPress_ || menuStep_ >= kTourSteps) return;
  const MenuPress& p = kTour[menuStep_++];
  // A press that finds nothing (the sign-in button after today's claim) is skipped.
  if (City::UIMgr::Inst().GetUI(p.panel)) {
    if (p.press) {
      p.press();
    } else {
      Press(p.panel, p.path);
    }
  }
  nextPress_ = Now() + kPressEvery;
  started_ = menuStep_ == kTourSteps;
}

void CityScreenWalker::TakeReward() {
  if (!City::UIMgr::Inst().GetUI(City::UIName::LevelRankingUI)) return;
  if (rankingSince_ < 0) rankingSince_ = Now();
  if (rewardStep_ == 0 && Now() >= rankingSince_ + kRewardDelay) {
    Press(City::UIName::LevelRankingUI, "VideoBtn");
    rewardStep_ = 1;
  } else if (rewardStep_ == 1 && Now() >= rankingSince_ + 2 * kRewardDelay) {
    // Taken as it is when the video gave nothing (the close button is off once the reward is taken).
    Press(City::UIName::LevelRankingUI, "CloseBtn");
    rewardStep_ = 2;
  }
}

}  // namespace app
