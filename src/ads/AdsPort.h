#pragma once
#include <memory>
#include <string>

#include "ads/NimbAdParame.h"
#include "ads/RewardVideoCallBack.h"

namespace nimb {

// Everything the screens of both modes ask of the ads layer, by the layer's own names. The layer (or a test
// fake) implements it; the port below forwards to it.
class AdsBackend {
 public:
  virtual ~AdsBackend() = default;
  virtual void showBannerAd(int location) = 0;
  virtual void hideBannerAd() = 0;
  virtual void showIntersititialAd(int location) = 0;
  // Exactly one of the callbacks answers, now or on a later frame (or never, if the host never answers).
  virtual void showReardVideoAd(RewardVideoCallBack callback) = 0;
  virtual void showNativeIconAd(const NimbAdParame& param) = 0;
  virtual void hideNativeIconAd() = 0;
  virtual void showCustomAd(const NimbAdParame& param) = 0;
  virtual void hideCustomAd(int location) = 0;
  virtual void showMoreGamesWidget(const NimbAdParame& param) = 0;
  virtual void hideMoreGamesWidget() = 0;
  virtual void showPrivacyWidget(const NimbAdParame& param) = 0;
  virtual void hidePrivacyWidget() = 0;
  virtual bool getConfigBooleanValue(const std::string& key, bool defaultValue) = 0;
  virtual void showMsg(const std::string& text) = 0;
  virtual bool isAndroid() = 0;
  virtual void GameStart(int level) = 0;
  virtual void GameWin(int level) = 0;
  virtual void GameFail(int level) = 0;
};

// Used until the layer is installed: logs each request, answers defaults, fails every video.
class DefaultAdsBackend : public AdsBackend {
 public:
  static constexpr const char* kVideoFailMessage = kRewardVideoFailed;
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

// The port the screens call. Each request is traced on the event bus "ads" (event: the operation; payload: the
// placement, the parameter with its parent's name, the level or the text), each video answer as
// "rewardVideoResult"; then the installed backend does the work. A video is answered at most once.
class Ads {
 public:
  // Null restores the default backend.
  static void Install(std::shared_ptr<AdsBackend> backend);
  static AdsBackend& backend();
  static bool installed();

  static void showBannerAd(int location);
  static void hideBannerAd();
  static void showIntersititialAd(int location);
  static void showReardVideoAd(RewardVideoCallBack callback);
  static void showNativeIconAd(const NimbAdParame& param);
  static void hideNativeIconAd();
  static void showCustomAd(const NimbAdParame& param);
  static void hideCustomAd(int location);
  static void showMoreGamesWidget(const NimbAdParame& param);
  static void hideMoreGamesWidget();
  static void showPrivacyWidget(const NimbAdParame& param);
  static void hidePrivacyWidget();
  static bool getConfigBooleanValue(const std::string& key, bool defaultValue = false);
  static void showMsg(const std::string& text);
  static bool isAndroid();
  static void GameStart(int level);
  static void GameWin(int level);
  static void GameFail(int level);
};

}  // namespace nimb
