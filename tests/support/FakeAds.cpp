/*
 * Stands in for the ads backend by writing each request as a line of text into the call list.
 * Rewarded videos also consult the script, which decides whether the callback is answered at once,
 * dropped, or queued until AnswerLater is called.
 */
#include "support/FakeAds.h"

#include "engine/core/GameObject.h"

namespace maw::test {

std::shared_ptr<FakeAds> FakeAds::Install() {
  auto fake = std::make_shared<FakeAds>();
  nimb::Ads::Install(fake);
  return fake;
}

FakeAds::~FakeAds() = default;

bool FakeAds::AnswerLater(bool ok, const std::string& message) {
  if (later_.empty()) return false;
  // The callback leaves the queue before it runs, so it may itself request another video and join
  // the queue again. A handler that is not set is skipped, and the result is still true.
  nimb::RewardVideoCallBack cb = std::move(later_.front());
  later_.pop_front();
  if (ok && cb.onSuccess) cb.onSuccess();
  if (!ok && cb.onFail) cb.onFail(message);
  return true;
}

void FakeAds::Record(const std::string& op, const nimb::NimbAdParame& p) {
  engine::Transform* parent = p.parent.get();
  calls.push_back(op + " " + std::to_string(p.location) + (parent ? " " + parent->gameObject()->name() : ""));
}

void FakeAds::showBannerAd(int location) { calls.push_back("showBannerAd " + std::to_string(location)); }
void FakeAds::hideBannerAd() { calls.push_back("hideBannerAd"); }
void FakeAds::showIntersititialAd(int location) {
  calls.push_back("showIntersititialAd " + std::to_string(location));
}

void FakeAds::showReardVideoAd(nimb::RewardVideoCallBack callback) {
  // Recorded before the answer, so anything the callback triggers is listed after it.
  calls.push_back("showReardVideoAd");
  Answer a = script_.empty() ? Answer{} : script_.front();
  // The last answer stays. With Fail then Ok scripted, the first request fails and the second and
  // later ones succeed.
  if (script_.size() > 1) script_.pop_front();
  switch (a.kind) {
    case Video::Ok:
      if (callback.onSuccess) callback.onSuccess();
      break;
    case Video::Fail:
      if (callback.onFail) callback.onFail(a.message);
      break;
    case Video::Never:
      break;
    case Video::Later:
      // Only the callback is kept; a failure text comes from the argument of AnswerLater.
      later_.push_back(std::move(callback));
      break;
  }
}

void FakeAds::showNativeIconAd(const nimb::NimbAdParame& p) { Record("showNativeIconAd", p); }
void FakeAds::hideNativeIconAd() { calls.push_back("hideNativeIconAd"); }
void FakeAds::showCustomAd(const nimb::NimbAdParame& p) { Record("showCustomAd", p); }
void FakeAds::hideCustomAd(int location) { calls.push_back("hideCustomAd " + std::to_string(location)); }
void FakeAds::showMoreGamesWidget(const nimb::NimbAdParame& p) { Record("showMoreGamesWidget", p); }
void FakeAds::hideMoreGamesWidget() { calls.push_back("hideMoreGamesWidget"); }
void FakeAds::showPrivacyWidget(const nimb::NimbAdParame& p) { Record("showPrivacyWidget", p); }
void FakeAds::hidePrivacyWidget() { calls.push_back("hidePrivacyWidget"); }
bool FakeAds::getConfigBooleanValue(const std::string& key, bool defaultValue) {
  // Looks up with find because operator[] would add a false entry for a missing key and hide the
  // caller's default.
  auto it = config.find(key);
  return it == config.end() ? defaultValue : it->second;
}
void FakeAds::showMsg(const std::string& text) { calls.push_back("showMsg " + text); }
void FakeAds::GameStart(int level) { calls.push_back("GameStart " + std::to_string(level)); }
void FakeAds::GameWin(int level) { calls.push_back("GameWin " + std::to_string(level)); }
void FakeAds::GameFail(int level) { calls.push_back("GameFail " + std::to_string(level)); }

}  // namespace maw::test
