/*
 * Turns key presses into calls on the ads layer, so each feature can be tried by hand. Update
 * reads the digits first and then the letters, and OnKey maps a letter to one request. Most
 * requests go through the Ads port, as game code would send them, and the rest go directly to
 * NimbUtils, its manager or tool, or the analytics.
 */
#include "ads/NimbSandbox.h"

#include <iostream>

#include "ads/AdsPort.h"
#include "ads/NimbAdManager.h"
#include "ads/NimbGameAnalytics.h"
#include "ads/NimbTool.h"
#include "ads/NimbUtils.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace nimb {

namespace {
constexpr const char* kEvent = "sandbox event/1";

// Looked up on each use, so a reloaded scene gives its own Canvas; null when there is none.
engine::Transform* Canvas() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  return canvas ? canvas->transform() : nullptr;
}
}  // namespace

void NimbSandbox::Update() {
  using engine::KeyCode;
  // Digits come before letters, so pressing 3 and b in the same frame shows banner 3. If two
  // digits go down together, the higher one wins.
  for (int d = 0; d <= 9; ++d) {
    if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d))) placement = d;
  }
  for (char k = 'a'; k <= 'z'; ++k) {
    // Relies on the key codes of the letters being consecutive from A, as the digits are from
    // Alpha0.
    if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - 'a')))) OnKey(k);
  }
}

void NimbSandbox::ShowVideo() {
  // Both outcomes are printed to the console and also shown on screen.
  Ads::showReardVideoAd(RewardVideoCallBack(
      [] {
        std::cout << "NimbSandbox: onSuccess" << std::endl;
        Ads::showMsg("onSuccess");
      },
      [](const std::string& msg) {
        std::cout << "NimbSandbox: onFail " << msg << std::endl;
        Ads::showMsg(msg);
      }));
}

void NimbSandbox::OnKey(char key) {
  const int p = placement;
  switch (key) {
    case 'b': Ads::showBannerAd(p); break;
    case 'h': Ads::hideBannerAd(); break;
    case 'i': Ads::showIntersititialAd(p); break;
    case 'u':
      // This request goes past the port to the manager, so the null check has to be made here.
      if (NimbUtils::adManager) NimbUtils::adManager->showIntersitialVideoAd();
      break;
    case 'v': ShowVideo(); break;
    // Anchored by left 0 and top 1050; the two -1 values leave right and bottom unset.
    case 'n': Ads::showNativeIconAd(NimbAdParame(Canvas(), 0, 1050, -1, -1)); break;
    case 'm': Ads::hideNativeIconAd(); break;
    // Built from a location alone, so it has no parent and its margins stay at -1.
    case 'c': Ads::showCustomAd(NimbAdParame(p, false)); break;
    case 'x': Ads::hideCustomAd(p); break;
    case 's': Ads::GameStart(p); break;
    case 'w': Ads::GameWin(p); break;
    case 'f': Ads::GameFail(p); break;
    case 'e':
      NimbGameAnalytics::EventWithName(kEvent);
      // The same event also goes through the tool, since the call above reaches only the Android
      // bridge.
      if (NimbUtils::nimbTool) NimbUtils::nimbTool->sendEvent(kEvent);
      break;
    case 'g': Ads::showMoreGamesWidget(NimbAdParame(Canvas(), 0, 300, -1, -1, 0.8f)); break;
    case 'k': Ads::hideMoreGamesWidget(); break;
    // The opposite corner from the icon: right 0 and bottom 650 are set, left and top are not.
    case 'r': Ads::showPrivacyWidget(NimbAdParame(Canvas(), -1, -1, 0, 650)); break;
    case 't': Ads::hidePrivacyWidget(); break;
    case 'z': NimbUtils::vibrate(VibrateType::Short); break;
    case 'l': NimbUtils::vibrate(VibrateType::Long); break;
    case 'o': engine::SceneManager::LoadScene("NimbSandbox"); break;
    case 'q': NimbUtils::exitGame(); break;
    default: break;
  }
}

MAW_COMPONENT(NimbSandbox) { c.Field("placement", &NimbSandbox::placement); }

}  // namespace nimb
