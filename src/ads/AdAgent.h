#pragma once
#include <map>
#include <memory>

#include "ads/NimbAdConfig.h"
#include "ads/NimbAdParame.h"
#include "ads/RewardVideoCallBack.h"

namespace engine {
class GameObject;
}

namespace nimb {

// Carries out the ad manager's requests on one platform variant.
class AdAgent {
 public:
  virtual ~AdAgent() = default;
  virtual void init() = 0;
  virtual void showBannerAd(const NimbAdParame& adParame) = 0;
  virtual void hideBannerAd() = 0;
  virtual void showIntersititialAd(const NimbAdParame& adParame) = 0;
  // Null: a request without callback (nobody is answered).
  virtual void showReardVideo(std::shared_ptr<RewardVideoCallBack> rewardVideoCallBack) = 0;
  virtual engine::GameObject* showNativeIcon(NimbAdParame adParame) = 0;
  virtual void hideNativeIcon() = 0;
  virtual void showIntersititialVideoAd() = 0;
  virtual void initAdConfig() = 0;
  virtual void showCustomAd(const NimbAdParame& adParame) = 0;
  virtual void hideCustomAd(int location) = 0;
};

// What the three agents share: the placement table, the per-placement switches, the banner and icon refresh
// timers and the timed interstitial.
class AdAgentBase : public AdAgent {
 public:
  std::map<int, NimbAdConfig> adConfigs;
  int refreshBannerTimer = -1;
  int refreshIconTimer = -1;

  void showBannerAd(const NimbAdParame& adParame) override;

  // The entry of a location, or the default entry.
  NimbAdConfig configFor(int location) const;

 protected:
  // How the variant writes the "ad_location_configs:" line; false: through the layer's log.
  virtual bool logsTableToEngine() const { return false; }
  // The timed interstitial's period is read as a float (debug) or an integer.
  virtual bool intervalAsFloat() const { return false; }
  // The debug agent's own spellings of two log lines.
  virtual bool debugSpellings() const { return false; }
  virtual void showBannerTimerTask(int location, bool isTimerRefresh) = 0;
  // The icon's display step; none for an agent that only logs the refresh.
  virtual void showIconTask(const NimbAdParame& adParame) = 0;

  // Loading the placement table and setting up the timed interstitial.
  void loadAdConfigs();
  // The switch for interstitials at the parameter's location (logs; false: refused).
  bool interstitialAllowed(const NimbAdParame& adParame) const;
  // The shared steps of showNativeIcon; the Android and mini-game agents send the record without its parent.
  void runNativeIcon(NimbAdParame adParame, bool forHost);
  static void ClearTimer(int& tag);
};

}  // namespace nimb
