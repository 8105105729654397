/*
 * Ties ad widgets to a screen's transform and puts interstitials behind a config switch; whichever
 * key is passed, the ad belongs to the Skin placement.
 */
#include "classic_ui/ClassicAds.h"

#include "engine/core/Component.h"

namespace classic {

nimb::NimbAdParame ClassicAds::OnScreen(const engine::Component& screen, float left, float top, float right,
                                        float bottom, float scale) {
  return nimb::NimbAdParame(screen.transform(), left, top, right, bottom, scale);
}

void ClassicAds::InterstitialIfOn(const char* configKey) {
  if (nimb::Ads::getConfigBooleanValue(configKey, false)) nimb::Ads::showIntersititialAd(Skin);
}

}  // namespace classic
