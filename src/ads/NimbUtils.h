#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/NimbAdParame.h"
#include "ads/NimbConstant.h"
#include "ads/NimbHttpRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}
namespace platform {
class AndroidJavaClass;
}

namespace nimb {

class NimbAdManager;
class NimbTool;
class NativeBannerAd;
class NativeIntersititialAd;
class NativeIconAd;

// The layer's entry: the first one created starts the whole layer (ad manager, platform tool, configuration)
// and survives scene loads; a later one only restarts the start-delay clock. It offers typed configuration
// getters, the layer's log, a short on-screen message, the two widgets and the simulated native views.
class NimbUtils : public engine::Component {
 public:
  std::string version = "1.0.4";
  std::shared_ptr<engine::Template> moreGamesWidgetPrefabs;
  std::shared_ptr<engine::Template> privacyWidgetPrefabs;
  std::shared_ptr<engine::Template> nativeBannerAdPrefabs;
  std::shared_ptr<engine::Template> nativeIntersitialAdPrefabs;
  std::shared_ptr<engine::Template> nativeIconAdPrefabs;
  nlohmann::json configJsonData;
  engine::Ref<engine::GameObject> _nativeBannerAd, _nativeIntersitialAd, _nativeIconAd;

  static engine::Ref<NimbUtils> instance;
  static std::unique_ptr<NimbAdManager> adManager;
  static std::unique_ptr<NimbTool> nimbTool;
  static bool show_log_to_console;
  static std::shared_ptr<platform::AndroidJavaClass> androidJavaClass;
  static int64_t luanch_time;
  static bool commonIsInit;
  static engine::Ref<engine::GameObject> _moreGamesWidget, _privacyWidget;
  static std::vector<std::function<void()>> serverInitEvents;

  void init();
  nlohmann::json loadConfig();

  static std::string getConfigStrValue(const std::string& key, const std::string& defaultValue);
  static int getConfigIntValue(const std::string& key, int defaultValue);
  static float getConfigFloatValue(const std::string& key, float defaultValue);
  static bool getConfigBooleanValue(const std::string& key, bool defaultValue);
  static nlohmann::json getConfigJsonArryValue(const std::string& key);

  static void registerServerInitEvent(std::function<void()> action);
  static void emitServerInit();
  static bool checkCommonIsInit();
  static void showLog(const std::string& message);
  // An answer from outside (server body, host configuration, error text) as the log shows it: whole when short,
  // else its first kShownAnswerBytes bytes (cut on a character boundary) and its length, so a huge answer
  // cannot flood the log.
  static constexpr size_t kShownAnswerBytes = 300;
  static std::string shownAnswer(const std::string& text);
  static void showMsg(const std::string& msg);
  // The Android host's bridge class, or null after the layer's log line.
  static std::shared_ptr<platform::AndroidJavaClass> FindBridgeClass();

  static bool isShowPrivacyWidget();
  static void showPrivacyWidget(const NimbAdParame* adParame);
  static void hidePrivacyWidget();
  static bool isShowMoreGamesWidget();
  static void showMoreGamesWidget(const NimbAdParame* adParame);
  static void hideMoreGamesWidget();
  // The object a slot holds (widget or view) replaced by a fresh one from the template under parent; and the
  // slot's object destroyed, the slot emptied.
  static engine::GameObject* ReplaceInSlot(engine::Ref<engine::GameObject>& slot,
                                           const std::shared_ptr<engine::Template>& prefab, engine::Transform* parent);
  static void ClearSlot(engine::Ref<engine::GameObject>& slot);
  // Lays out a widget or the simulated icon; false (logged) when there is nothing to parent it to.
  static bool setNodeTransform(engine::GameObject* node, NimbAdParame& adParame);

  NativeBannerAd* createNativeBanner();
  void destroyBanner();
  NativeIntersititialAd* createNativeIntersitial();
  NativeIconAd* createNativeIcon(NimbAdParame adParame);
  void destroyNativeIcon();
  // The screen ratio of the simulated banner and interstitial, and the scale it gives.
  static float ScreenRatio(int width, int height);
  static float ViewScale(int width, int height);

  void rewardVideoAdCallBack(const std::string& result);
  static void vibrate(VibrateType vibrateType);
  static void exitGame();
  static void sendGetRequest(const std::string& url, HttpRequestCallBack callBack, const std::string& shownUrl = "");
  static int64_t ConvertDateTimeToLong();

  // Hooks towards the mini-game host's banner, interstitial and template ads: they do nothing.
  static void showZozBannerAd(const NimbAdParame&) {}
  static void showZozIntersititialAd(const NimbAdParame&) {}
  static void hideZozBannerAd() {}
  static void showZozCustomAd(const std::string&) {}
  static void hideZozCustomAd(int) {}

  // Forgets the whole layer (a new run: the previous entry went with its engine).
  static void ResetLayer();
  static const char* variant();

 protected:
  void Awake() override;

 private:
  void createTool();
  // The parent a widget or view goes under: the parameter's (when it still exists), else "Canvas".
  static engine::Transform* ResolveParent(NimbAdParame& adParame);
  static void ShowWidget(const std::string& logLine, const NimbAdParame* adParame, bool (*allowed)(),
                         const std::shared_ptr<engine::Template>& prefab, const char* missingLog,
                         engine::Ref<engine::GameObject>& slot);
};

}  // namespace nimb
