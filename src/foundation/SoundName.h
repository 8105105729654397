/*
 * Names the clip paths in the form that SoundMgr's url parameters take, relative to the resources
 * and without a file extension.
 */
#pragma once

namespace classic {

// Resource paths of the classic clips.
struct SoundName {
  // The one path here named as background music, suited to play_music() with loop set.
  static constexpr const char* BgMusic = "AudioClip/BgLoop";
  static constexpr const char* uiClick = "AudioClip/UI_click";
  static constexpr const char* gameWin = "AudioClip/Tada";
  static constexpr const char* addCoin = "AudioClip/Coin";
  static constexpr const char* addJiShiQi = "AudioClip/jishiqi";
  // Not the same clip as gameAddTunShiKou below: this one is Woosh, that one SizeUp. Constant and
  // clip names often differ, so check the path before swapping one.
  static constexpr const char* addTunShiKou = "AudioClip/Woosh";
  static constexpr const char* addJingYanTiao = "AudioClip/PowerUp";
  static constexpr const char* Collect_Bullet = "AudioClip/Collect_Bullet";
  static constexpr const char* Collect_Grenade = "AudioClip/Collect_Grenade";
  static constexpr const char* Collect_Generic = "AudioClip/Collect_Generic";
  static constexpr const char* Collect_Nuke = "AudioClip/Collect_Nuke";
  static constexpr const char* gameAddTunShiKou = "AudioClip/SizeUp";
  static constexpr const char* Add_Multiple = "AudioClip/Add_Multiple";
  static constexpr const char* addDiamond = "AudioClip/Chimes";
  static constexpr const char* fire = "AudioClip/fire";
  static constexpr const char* bossDie = "AudioClip/bossDie";
  static constexpr const char* hitBoss = "AudioClip/hitBoss";
};

}  // namespace classic
