#pragma once
#include "ads/AdsPort.h"

namespace nimb {

// The port's backend once the layer is in: every screen request reaches the entry's ad manager, widgets,
// getters and analytics. Before an entry has started the layer it behaves as the layer does uninitialised.
class NimbAdsBackend final : public AdsBackend {
 public:
  void showBannerAd(int location) override;
  void hideBannerAd() override;
  void showIntersititialAd(int location) override;
  void showReardVideoAd(RewardVideoCallBack callback) override;
  void showNativeIconAd(const NimbAdParame& param) override;
  void hideNativeIconAd() override;
  void showCustomAd(const NimbAdParame& param) override;
  void hideCustomAd(int location) override;
  void showMoreGamesWidget(const NimbAdParame& param) override;
  void hideMoreGamesWidget() override;
  void showPrivacyWidget(const NimbAdParame& param) override;
  void hidePrivacyWidget() override;
  bool getConfigBooleanValue(const std::string& key, bool defaultValue) override;
  void showMsg(const std::string& text) override;
  bool isAndroid() override;
  void GameStart(int level) override;
  void GameWin(int level) override;
  void GameFail(int level) override;
};

}  // namespace nimb
