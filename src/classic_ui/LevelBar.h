#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace classic {

class UI_ctrl;

// The counters and the level bar that the menu and the HUD share ("Root_Coin", "Root_Diamond",
// "Root_LevelBar"): coins, diamonds, level number, the boss sign, the score with its marker and the next
// unlock's icon.
struct LevelBar {
  // Marker x = fill * kMarkerSpan - kMarkerSpan / 2: from the bar's left end to its right end.
  static constexpr float kMarkerSpan = 500.0f;
  // Above this level the next unlock is a diamond: every item kind is out.
  static constexpr int kLastItemLevel = 10;

  engine::Ref<engine::Text> CoinNum;
  engine::Ref<engine::Text> DiamaonNum;
  engine::Ref<engine::Text> Text_Level;
  engine::Ref<engine::GameObject> bossSign;
  engine::Ref<engine::Text> Text_Score;
  engine::Ref<engine::Image> SliderBar;
  engine::Ref<engine::Image> next_Icon;
  engine::Ref<engine::GameObject> curScore;

  // Looks every element up in the screen's view.
  void Find(const UI_ctrl& screen);
  // Shown for a Boss run only; a stored model that is neither Track nor Boss hides it.
  void ShowBossSign(int curLevelModel);
  // Coins, diamonds and level number from the save data, and the next unlock's icon (through the screen's
  // updateSprite).
  void ShowCounters(UI_ctrl& screen);
  // The score toward the level's target: its number, the bar's fill (at most full) and the marker over it.
  void ShowScore(float total, float target);

  // min(total / target, 1); a level without a target counts as full.
  static float Fill(float total, float target);
  // The icon of the next unlock: "Diamond" past the last item level, else the name of the next item kind.
  static std::string NextIconName(int outLevel);
};

}  // namespace classic
