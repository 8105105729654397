/*
 * Gives the game one static entry point for ads and forwards each call to whichever backend is
 * installed. With none installed, a fallback writes requests to the log, answers queries with
 * fixed or default values and fails rewarded videos straight away, so callers need no check of
 * their own. Requests are written to the event trace before they are forwarded, so a trace shows
 * the request ahead of anything the backend emits in response. Rewarded videos are also wrapped so
 * that the game hears one result at most.
 */
#include "ads/AdsPort.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nimb {

namespace {
using nlohmann::json;

// A function-local static is created on first use, so installing a backend from another file's
// static initialisation also works. The reference lets Install assign to it.
std::shared_ptr<AdsBackend>& Installed() {
  static std::shared_ptr<AdsBackend> backend;
  return backend;
}

// The payload is built by the caller even when tracing is off; only the emit is skipped.
void Trace(const char* op, json payload) {
  if (engine::EventTrace::active()) engine::EventTrace::Emit("ads", op, payload);
}

json ParamJson(const NimbAdParame& p) {
  // The parent may be null, in which case the trace holds a JSON null instead of the object's
  // name.
  engine::Transform* parent = p.parent.get();
  // Nested pairs that start with a string become a JSON object. Both branches are wrapped in json
  // because the conditional needs one common type.
  return {{"location", p.location}, {"parent", parent ? json(parent->gameObject()->name()) : json(nullptr)},
          {"left", p.left},         {"top", p.top},
          {"right", p.right},       {"bottom", p.bottom},
          {"scale", p.scale}};
}

void Log(const std::string& what) { engine::Debug::Log("[ads] " + what + " (the ads layer is not installed)"); }
}  // namespace

void DefaultAdsBackend::showBannerAd(int location) { Log("banner " + std::to_string(location)); }
void DefaultAdsBackend::hideBannerAd() { Log("hide banner"); }
void DefaultAdsBackend::showIntersititialAd(int location) { Log("interstitial " + std::to_string(location)); }
// Answers with a failure before returning, so a game waiting for the result is not left hanging.
// Callers must be ready for onFail to run inside the request.
void DefaultAdsBackend::showReardVideoAd(RewardVideoCallBack callback) {
  Log("rewarded video");
  if (callback.onFail) callback.onFail(kVideoFailMessage);
}
void DefaultAdsBackend::showNativeIconAd(const NimbAdParame&) { Log("native icon"); }
void DefaultAdsBackend::hideNativeIconAd() { Log("hide native icon"); }
void DefaultAdsBackend::showCustomAd(const NimbAdParame& p) { Log("custom ad " + std::to_string(p.location)); }
void DefaultAdsBackend::hideCustomAd(int location) { Log("hide custom ad " + std::to_string(location)); }
void DefaultAdsBackend::showMoreGamesWidget(const NimbAdParame&) { Log("more games"); }
void DefaultAdsBackend::hideMoreGamesWidget() { Log("hide more games"); }
void DefaultAdsBackend::showPrivacyWidget(const NimbAdParame&) { Log("privacy"); }
void DefaultAdsBackend::hidePrivacyWidget() { Log("hide privacy"); }
// Hands back the caller's default without logging, so the game's own defaults apply when no
// backend is installed.
bool DefaultAdsBackend::getConfigBooleanValue(const std::string&, bool defaultValue) { return defaultValue; }
void DefaultAdsBackend::showMsg(const std::string& text) { Log("message: " + text); }
bool DefaultAdsBackend::isAndroid() { return false; }
void DefaultAdsBackend::GameStart(int level) { Log("level start " + std::to_string(level)); }
void DefaultAdsBackend::GameWin(int level) { Log("level won " + std::to_string(level)); }
void DefaultAdsBackend::GameFail(int level) { Log("level failed " + std::to_string(level)); }

// Replaces the backend for all later calls; installing null brings the fallback back.
void Ads::Install(std::shared_ptr<AdsBackend> backend) { Installed() = std::move(backend); }
bool Ads::installed() { return Installed() != nullptr; }

// The reference is good only while that backend stays installed, so the methods below fetch it
// anew on each call instead of keeping it.
AdsBackend& Ads::backend() {
  static DefaultAdsBackend fallback;
  return Installed() ? *Installed() : fallback;
}

void Ads::showBannerAd(int location) {
  Trace("showBannerAd", {{"location", location}});
  backend().showBannerAd(location);
}
void Ads::hideBannerAd() {
  // A request without arguments is traced with a null payload.
  Trace("hideBannerAd", nullptr);
  backend().hideBannerAd();
}
void Ads::showIntersititialAd(int location) {
  Trace("showIntersititialAd", {{"location", location}});
  backend().showIntersititialAd(location);
}

void Ads::showReardVideoAd(RewardVideoCallBack callback) {
  Trace("showReardVideoAd", nullptr);
  // One answer per request, traced; a second answer from a confused host is dropped.
  auto answered = std::make_shared<bool>(false);
  // The backend may answer long after this method has returned, so the flag and the game's
  // callback are shared by both lambdas and live as long as either does.
  auto inner = std::make_shared<RewardVideoCallBack>(std::move(callback));
  RewardVideoCallBack once(
      [answered, inner] {
        // The flag is set before the game's callback runs, so an answer that arrives from inside
        // that callback is dropped too. Success and failure share it: a failure after a success is
        // neither traced nor passed on.
        if (*answered) return;
        *answered = true;
        Trace("rewardVideoResult", {{"ok", true}});
        // The result is traced even when the game gave no handler for it.
        if (inner->onSuccess) inner->onSuccess();
      },
      [answered, inner](const std::string& message) {
        if (*answered) return;
        *answered = true;
        Trace("rewardVideoResult", {{"ok", false}, {"msg", message}});
        if (inner->onFail) inner->onFail(message);
      });
  // With the fallback the trace reads showReardVideoAd, then rewardVideoResult with ok false, both
  // before this call returns.
  backend().showReardVideoAd(std::move(once));
}

void Ads::showNativeIconAd(const NimbAdParame& param) {
  // The parameters are recorded as the caller gave them, before the backend can adapt them.
  Trace("showNativeIconAd", ParamJson(param));
  backend().showNativeIconAd(param);
}
void Ads::hideNativeIconAd() {
  Trace("hideNativeIconAd", nullptr);
  backend().hideNativeIconAd();
}
void Ads::showCustomAd(const NimbAdParame& param) {
  Trace("showCustomAd", ParamJson(param));
  backend().showCustomAd(param);
}
void Ads::hideCustomAd(int location) {
  Trace("hideCustomAd", {{"location", location}});
  backend().hideCustomAd(location);
}
void Ads::showMoreGamesWidget(const NimbAdParame& param) {
  Trace("showMoreGamesWidget", ParamJson(param));
  backend().showMoreGamesWidget(param);
}
void Ads::hideMoreGamesWidget() {
  Trace("hideMoreGamesWidget", nullptr);
  backend().hideMoreGamesWidget();
}
void Ads::showPrivacyWidget(const NimbAdParame& param) {
  Trace("showPrivacyWidget", ParamJson(param));
  backend().showPrivacyWidget(param);
}
void Ads::hidePrivacyWidget() {
  Trace("hidePrivacyWidget", nullptr);
  backend().hidePrivacyWidget();
}
// Queries such as this one and isAndroid are not traced, unlike the requests around them.
bool Ads::getConfigBooleanValue(const std::string& key, bool defaultValue) {
  return backend().getConfigBooleanValue(key, defaultValue);
}
void Ads::showMsg(const std::string& text) {
  Trace("showMsg", {{"text", text}});
  backend().showMsg(text);
}
bool Ads::isAndroid() { return backend().isAndroid(); }
// Level events take the same path as ad requests: traced first, then passed to the backend.
void Ads::GameStart(int level) {
  Trace("GameStart", {{"level", level}});
  backend().GameStart(level);
}
void Ads::GameWin(int level) {
  Trace("GameWin", {{"level", level}});
  backend().GameWin(level);
}
void Ads::GameFail(int level) {
  Trace("GameFail", {{"level", level}});
  backend().GameFail(level);
}

}  // namespace nimb
