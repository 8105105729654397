#pragma once
#include <any>
#include <array>
#include <string>

#include "classic_ui/LevelBar.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
}

namespace classic {

struct Upgrade;

// "UI_Main", the classic menu over the level: counters and level bar, the three upgrades of the hole for coins
// or a video, three one-run power-ups and a one-run skin trial for a video, settings, camera, shop and City
// buttons, the menu ads and now and then the City invitation. A press on the play field starts the run.
class UI_Main_Ctrl : public UI_ctrl {
 public:
  LevelBar bar;
  engine::Ref<engine::Button> Btn_Set, Btn_Camera, Btn_Shop, Btn_SkinTrial, Btn_Gulpvale;
  engine::Ref<engine::Button> Btn_Duration, Btn_Magnet, Btn_Speed;
  engine::Ref<engine::Button> Btn_AddTimerLevel, Btn_AddSizeLevel, Btn_AddPowerLevel;
  engine::Sequence _sequence;
  bool isEditor = true;
  int SkinTrialIndex = 0;
  // Per upgrade: its coin price has been shown once while the player could not pay it.
  bool isShowTimeCoinUI = false, isShowSizeCoinUI = false, isShowPowerCoinUI = false;
  // Finished runs between City invitations, by invitation step.
  std::array<int, 3> cityTipArr{2, 3, 4};

  void OnCreate() override;
  void ResetText() override;

  // The refresh: counters, level bar, power-ups, each upgrade's level and price state, the run's timer and
  // size (then "updateGameBody"), the shop marker, and the new player's bare menu.
  void updateProperty();
  // Offers a trial of a random skin the player does not own (none when a trial is on or every skin is owned),
  // and puts the owned skin back on the hole.
  void OpenSkinTrial();
  // The menu ads (not for a new player).
  void showAD();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnUpdateProperty(const std::string& event_name, const std::any& udata);
  void WireButtons();
  void StartPulse();
  void PlayUpgradeHint();
  void ShowPriceState(const Upgrade& u);
  void OnUpgrade(const Upgrade& u);
  void LevelUp(const Upgrade& u);
  void CityInvitation();
  // Ends the day's invitations: the date is written, the step and the count start again.
  static void FinishTipsForToday();
  bool& CoinShown(const Upgrade& u);
};

}  // namespace classic
