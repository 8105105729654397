/*
 * Flips the music, sound and haptic settings and shows their state. The three buttons share one
 * handler built by Switch, which stores the new value and then calls Refresh. Refresh reads the
 * fields back from the save data, so that data decides what the view shows, and then writes it
 * out.
 */
#include "classic_ui/UI_Set_Ctrl.h"

#include "classic_ui/ClassicAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "foundation/CitySaveHook.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SoundMgr.h"

namespace classic {

void UI_Set_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  Btn_music = ViewComponent<engine::Button>("Bg_Root/Btn_music");
  Btn_sound = ViewComponent<engine::Button>("Bg_Root/Btn_sound");
  Btn_haptic = ViewComponent<engine::Button>("Bg_Root/Btn_haptic");
  Btn_close = ViewComponent<engine::Button>("Bg_Root/Btn_close");
  add_button_listener("Bg_Root/Btn_music", Switch(&UI_Set_Ctrl::isMusic, &GameLocalMgr::SetIsMusic,
                                                  &SoundMgr::set_music_mute, &CitySaveHook::SetMusicIsOpen));
  add_button_listener("Bg_Root/Btn_sound", Switch(&UI_Set_Ctrl::isSound, &GameLocalMgr::SetIsSound,
                                                  &SoundMgr::set_sound_mute, &CitySaveHook::SetSoundIsOpen));
  add_button_listener("Bg_Root/Btn_haptic", Switch(&UI_Set_Ctrl::isShake, &GameLocalMgr::SetIsShake, nullptr, nullptr));
  add_button_listener("Bg_Root/Btn_close", [this] {
    PlayClick();
    RemoveSelf();
  });
  ApplyNarrowScreenScale("Bg_Root");
}

// The member pointers choose what the handler touches, and null leaves a step out. Storing must
// come before Refresh, which would otherwise read the old value back and undo the flip. The
// handler captures this, so it must not outlive the view.
std::function<void()> UI_Set_Ctrl::Switch(bool UI_Set_Ctrl::*field, void (GameLocalMgr::*store)(bool),
                                           void (SoundMgr::*voices)(bool), void (*city)(bool)) {
  return [this, field, store, voices, city] {
    bool on = !(this->*field);
    this->*field = on;
    // Receives the new on state in spite of the setters' names: switching music off passes false.
    if (voices) (SoundMgr::Instance()->*voices)(on);
    (GameLocalMgr::Instance().*store)(on);
    // After the switch: turning sound off is silent, turning it on is heard.
    PlayClick();
    Refresh();
    if (city) city(on);
  };
}

void UI_Set_Ctrl::Start() {
  Refresh();
  ClassicAds::InterstitialIfOn("isShowInterstitial_Set");
  nimb::Ads::showBannerAd(ClassicAds::Home);
  // Makes the menu underneath redraw. That counts as a refresh there, so an upgrade price already
  // shown as out of reach turns to the video offer.
  EventMgr::Instance()->Emit(EventName::updateProperty);
}

// A button or mark missing from the layout is skipped.
void UI_Set_Ctrl::ShowSwitch(const engine::Ref<engine::Button>& button, bool on) {
  engine::Transform* mark = button ? button->transform()->Find("isClose") : nullptr;
  if (mark) mark->gameObject()->SetActive(!on);
}

void UI_Set_Ctrl::Refresh() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  isMusic = save.isMusic();
  isSound = save.isSound();
  isShake = save.isShake();
  ShowSwitch(Btn_music, isMusic);
  ShowSwitch(Btn_sound, isSound);
  ShowSwitch(Btn_haptic, isShake);
  // Start calls Refresh too, so merely opening the settings writes the save data.
  save.SaveToLocal();
}

void UI_Set_Ctrl::ResetText() {
  SetLocalizedText("Bg_Root/SettingTips", "UI_Set/Bg_Root/SettingTips");
  SetLocalizedText("Bg_Root/Text_Sound", "UI_Set/Bg_Root/Text_Sound");
  SetLocalizedText("Bg_Root/Text_Haptic", "UI_Set/Bg_Root/Text_Haptic");
  SetLocalizedText("Bg_Root/Text_Music", "UI_Set/Bg_Root/Text_Music");
}

MAW_COMPONENT(UI_Set_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("isMusic", &UI_Set_Ctrl::isMusic)
      .Field("isSound", &UI_Set_Ctrl::isSound)
      .Field("isShake", &UI_Set_Ctrl::isShake);
}

}  // namespace classic
