#pragma once
#include "ads/AdsPort.h"

namespace engine {
class Component;
}

namespace classic {

// What the classic screens ask of the ads layer, on top of nimb::Ads: the placement numbers they use and the
// widget parameters laid out on a screen.
struct ClassicAds {
  // The layer's first placements (home, level, skin, game, over) and the Android-only hint banner.
  static constexpr int Home = 1;
  static constexpr int Level = 2;
  static constexpr int Skin = 3;
  static constexpr int Game = 4;
  static constexpr int Over = 6;
  static constexpr int NewPlayerBanner = 13;

  // A widget on the screen with margins from its edges (-1: not set) and a scale.
  static nimb::NimbAdParame OnScreen(const engine::Component& screen, float left, float top, float right,
                                     float bottom, float scale = 1.0f);
  // The interstitial at the skin placement when the remote switch says so (off by default).
  static void InterstitialIfOn(const char* configKey);
};

}  // namespace classic
