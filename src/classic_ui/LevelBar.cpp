/*
 * Caches references to the counters and level bar of a screen, then writes save data and score
 * into them. Find comes first, since the show methods work on the references it stores and skip an
 * empty one. Fill and NextIconName hold the rules behind the bar and the icon.
 */
#include "classic_ui/LevelBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic/Common.h"
#include "classic/LevelModel.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"

namespace classic {

void LevelBar::Find(const UI_ctrl& screen) {
  CoinNum = screen.ViewComponent<engine::Text>("Root_Coin/CoinNum");
  DiamaonNum = screen.ViewComponent<engine::Text>("Root_Diamond/DiamaonNum");
  Text_Level = screen.ViewComponent<engine::Text>("Root_LevelBar/LevelRoot/Text_Level");
  bossSign = screen.View("Root_LevelBar/LevelRoot/BossSign");
  Text_Score = screen.ViewComponent<engine::Text>("Root_LevelBar/curScore/Text_Score");
  SliderBar = screen.ViewComponent<engine::Image>("Root_LevelBar/SliderBar");
  next_Icon = screen.ViewComponent<engine::Image>("Root_LevelBar/next_Icon");
  curScore = screen.View("Root_LevelBar/curScore");
}

void LevelBar::ShowBossSign(int curLevelModel) {
  if (bossSign) bossSign->SetActive(LevelUtils::GetLevelModel(curLevelModel) == LevelModel::Boss);
}

std::string LevelBar::NextIconName(int outLevel) {
  // Level 10 still looks up the row of level 11; from level 11 on the icon is the diamond.
  if (outLevel > kLastItemLevel) return "Diamond";
  auto row = Common::Instance().GetObstaclesRow(outLevel + 1);
  // A missing row gives an empty name, which ShowCounters turns into a null sprite.
  return row ? row->name : std::string();
}

void LevelBar::ShowCounters(UI_ctrl& screen) {
  const GameLocalMgr& save = GameLocalMgr::Instance();
  if (CoinNum) CoinNum->SetText(std::to_string(save.Coin()));
  if (DiamaonNum) DiamaonNum->SetText(std::to_string(save.Diamond()));
  if (Text_Level) Text_Level->SetText(std::to_string(save.OutLevel()));
  if (next_Icon) {
    std::string name = NextIconName(save.OutLevel());
    next_Icon->SetSprite(name.empty() ? nullptr : screen.updateSprite(name));
  }
}

float LevelBar::Fill(float total, float target) {
  // Written as a negation so that a NaN target also counts as full, along with zero and negative
  // ones.
  if (!(target > 0.0f)) return 1.0f;
  float fill = std::min(total / target, 1.0f);
  // A NaN total passes through std::min and ends here as 0; a negative total is raised to 0.
  return std::isfinite(fill) ? std::max(fill, 0.0f) : 0.0f;
}

void LevelBar::ShowScore(float total, float target) {
  if (Text_Score) Text_Score->SetText(FormatFloatGeneral(total));
  float fill = Fill(total, target);
  if (SliderBar) SliderBar->SetFillAmount(fill);
  if (curScore) {
    engine::Transform* t = curScore->transform();
    engine::Vector3 p = t->localPosition();
    // Fill 0 puts the marker at x -250, 0.5 at 0 and 1 at 250; y and z stay as laid out.
    t->SetLocalPosition(engine::Vector3(fill * kMarkerSpan - kMarkerSpan / 2, p.y, p.z));
  }
}

}  // namespace classic
