/*
 * Drives the settings, hint and invitation screens the way a player does. Each test boots the game
 * to the menu with a chosen save, opens a screen, clicks buttons by their path in the view and
 * compares what is shown with what was stored. Calls to the ads and the city record are collected
 * as lists of text, so their order counts as well as their content. Opening and closing a screen
 * is followed by a world step before most checks on the result.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "classic_ui/UI_Gulpvale_Ctrl.h"
#include "classic_ui/UI_Main_Ctrl.h"
#include "classic_ui/UI_NewPlayer_Ctrl.h"
#include "classic_ui/UI_Set_Ctrl.h"
#include "engine/scene/SceneManager.h"
#include "foundation/CitySaveHook.h"

namespace {

using classic::SaveData;
using classic::UI_Set_Ctrl;

// Adds to the shared screen fixture only the clean-up of the city callbacks.
class SmallScreens : public maw::test::ClassicScreenTest {
 protected:
  void TearDown() override {
    // The callbacks registered by the switch test capture its local vector by reference. That
    // vector is gone by now, so they are dropped before the base class takes the world down.
    classic::CitySaveHook::RegisterSwitches(nullptr, nullptr);
    ClassicScreenTest::TearDown();
  }
};

// A switch pressed from its stored state: the mark, the saved fields, the voices' mutes and whether its own
// click was heard.
struct SwitchCase {
  // Name of the button's node under "Bg_Root". The test also uses it to choose which of the three
  // stored fields the row is about.
  const char* button;
  bool music, sound, shake;  // stored before
  bool markAfter;            // "isClose" shown after the press
  bool clickHeard;
};

// Runs its test once for each row of the table, with a newly made fixture for each.
class SettingsSwitches : public SmallScreens, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitches, APressFlipsSavesMutesAndTellsTheCityRecord) {
  const SwitchCase& c = GetParam();
  std::vector<std::string> city;
  // Must be registered before the press, as the list has to catch what the press sends. Opening
  // the screen must add nothing either, because the list is later compared as a whole.
  classic::CitySaveHook::RegisterSwitches([&](bool on) { city.push_back(std::string("music ") + (on ? "on" : "off")); },
                                          [&](bool on) { city.push_back(std::string("sound ") + (on ? "on" : "off")); });
  SaveData s = Player();
  s.isMusic = c.music, s.isSound = c.sound, s.isShake = c.shake;
  BootToMenu(s);
  Click(Screen<classic::UI_Main_Ctrl>("UI_Main"), "Btn_Set");
  w->step();
  auto* set = Screen<UI_Set_Ctrl>("UI_Set");
  ASSERT_TRUE(set);
  std::string b = std::string("Bg_Root/") + c.button;
  // The mark stands for "off", so before the press it shows the opposite of the stored field:
  // music stored as true means no mark on "Btn_music".
  EXPECT_EQ(Shown(set, b + "/isClose"), !(std::string(c.button) == "Btn_music"   ? c.music
                                          : std::string(c.button) == "Btn_sound" ? c.sound
                                                                                 : c.shake));
  // The click that opened the settings may still sit in a voice. Stopping the effects also clears
  // their clips, so a click found later can only come from the press below.
  classic::SoundMgr::Instance()->stop_all_sounds();
  Click(set, b);
  EXPECT_EQ(Shown(set, b + "/isClose"), c.markAfter);
  SaveData stored = Stored();
  auto* sound = classic::SoundMgr::Instance();
  if (std::string(c.button) == "Btn_music") {
    EXPECT_EQ(stored.isMusic, !c.music);
    // The mute equals the value from before the press: music stored as true becomes false, and the
    // source is then muted.
    EXPECT_EQ(sound->music->mute(), c.music);
    EXPECT_EQ(city, std::vector<std::string>{std::string("music ") + (c.music ? "off" : "on")});
  } else if (std::string(c.button) == "Btn_sound") {
    EXPECT_EQ(stored.isSound, !c.sound);
    // The switch acts on the whole ring of effect voices, not just on the one playing.
    for (auto& v : sound->sounds) EXPECT_EQ(v->mute(), c.sound);
    EXPECT_EQ(city, std::vector<std::string>{std::string("sound ") + (c.sound ? "off" : "on")});
  } else {
    EXPECT_EQ(stored.isShake, !c.shake);
    // Haptics have no callback in the city record, so neither of the two may fire.
    EXPECT_TRUE(city.empty());
  }
  // A click counts as heard only if some voice holds its clip and is not muted. Switching sound
  // from on to off gives false, as the click's own voice ends up muted. Switching it from off to
  // on gives true.
  bool heard = false;
  for (auto& v : sound->sounds)
    heard = heard || (v->clip() && v->clip()->path() == "AudioClip/UI_click" && !v->mute());
  EXPECT_EQ(heard, c.clickHeard);
}

// The last row has haptics and sound both stored as off: the press clears the mark, yet its click
// stays silent because the sound switch is still off.
INSTANTIATE_TEST_SUITE_P(Table, SettingsSwitches,
                         ::testing::Values(SwitchCase{"Btn_music", false, true, true, false, true},
                                           SwitchCase{"Btn_music", true, true, true, true, true},
                                           SwitchCase{"Btn_sound", true, true, true, true, false},
                                           SwitchCase{"Btn_sound", true, false, true, false, true},
                                           SwitchCase{"Btn_haptic", true, true, true, true, true},
                                           SwitchCase{"Btn_haptic", true, false, false, false, false}));

TEST_F(SmallScreens, SettingsAskTheMenuToRefreshShowTheirAdsAndClose) {
  BootToMenu();
  ads->config["isShowInterstitial_Set"] = true;
  // Forgets the calls made during the boot, so the list below holds just those of the settings
  // screen.
  ads->calls.clear();
  ui()->ShowUIView("UI_Set");
  w->step();
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showIntersititialAd 3", "showBannerAd 1"}));
  EXPECT_EQ(Emitted("updateProperty"), 1);
  EXPECT_EQ(TextAt(Screen<UI_Set_Ctrl>("UI_Set"), "Bg_Root/Text_Haptic"), "震动");
  Click(Screen<UI_Set_Ctrl>("UI_Set"), "Bg_Root/Btn_close");
  w->step();
  EXPECT_FALSE(ui()->GetViewByName("UI_Set"));
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Main"));
}

TEST_F(SmallScreens, TheHintShowsItsBannerOnAndroidOnlyAndClosesOnOk) {
  SaveData s = Player();
  // This flag in the save has the hint open by the end of the boot, with no call to show it here.
  s.IsNewPlayer = true;
  BootToMenu(s, engine::SystemLanguage::English);
  EXPECT_TRUE(Calls("showBannerAd").empty());
  auto* hint = Screen<classic::UI_NewPlayer_Ctrl>("UI_NewPlayer");
  ASSERT_TRUE(hint);
  EXPECT_EQ(TextAt(hint, "Bg_Root/Btn_OK/tips"), "Got it");
  Click(hint, "Bg_Root/Btn_OK");
  w->step();
  EXPECT_FALSE(ui()->GetViewByName("UI_NewPlayer"));

  // The same screen is shown a second time with only the platform flag changed, so the banner call
  // can be put down to that flag.
  ads->android = true;
  ui()->ShowUIView("UI_NewPlayer");
  EXPECT_EQ(Calls("showBannerAd"), std::vector<std::string>{"showBannerAd 13"});
}

TEST_F(SmallScreens, TheInvitationPopsInAndItsStartRemembersTheAnswer) {
  BootToMenu();
  auto* invite = dynamic_cast<classic::UI_Gulpvale_Ctrl*>(ui()->ShowUIView("UI_Gulpvale"));
  ASSERT_TRUE(invite);
  engine::Transform* panel = invite->panleTrans->transform();
  // Read before the first step, because from then on the pop-in animation drives the scale. It is
  // the size the panel has to come back to.
  engine::Vector3 laidOut = panel->localScale();
  w->step();
  // One frame into the animation the panel is still at about half size; a quarter of a second
  // later it has reached its laid-out scale.
  EXPECT_NEAR(panel->localScale().x, 0.5f, 0.05f);
  w->advance(0.25);
  EXPECT_FLOAT_EQ(panel->localScale().x, laidOut.x);

  // Both values start away from their results, so the change is visible: the index goes from 2 to
  // 1 and the count from 3 to 0.
  save().SetCityTipIndex(2);
  save().SetGameOverCount(3);
  w->logs().Clear();
  Click(invite, "Panel/StartBtn");
  // Read before the next step: the click itself has to save the answer, while the city scene is
  // checked only after the step.
  SaveData stored = Stored();
  EXPECT_EQ(stored.cityTipIndex, 1);
  EXPECT_EQ(stored.gameOverCount, 0);
  EXPECT_TRUE(stored.isClickTip);
  w->step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "cityScenesMain");
}

TEST_F(SmallScreens, TheInvitationsCloseButtonClosesIt) {
  BootToMenu();
  auto* invite = dynamic_cast<classic::UI_Gulpvale_Ctrl*>(ui()->ShowUIView("UI_Gulpvale"));
  ASSERT_TRUE(invite);
  Click(invite, "Panel/CloseBtn");
  w->step();
  EXPECT_FALSE(ui()->GetViewByName("UI_Gulpvale"));
}

}  // namespace
