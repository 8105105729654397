#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsPort.h"

namespace maw::test {

// An ads backend for screen tests: records every call and answers rewarded videos as scripted. Each request
// takes the next scripted answer (the last one repeats; none scripted: success at once).
class FakeAds : public nimb::AdsBackend {
 public:
  enum class Video { Ok, Fail, Never, Later };
  struct Answer {
    Video kind = Video::Ok;
    std::string message;  // for Fail (and a Later answered with Fail)
  };

  // Installs a new fake as the port's backend; uninstalls it when the handle goes.
  static std::shared_ptr<FakeAds> Install();
  ~FakeAds() override;

  void Script(std::vector<Answer> answers) { script_.assign(answers.begin(), answers.end()); }
  // Answers the oldest video left waiting by a Later answer; false when none waits.
  bool AnswerLater(bool ok, const std::string& message = "");
  size_t waiting() const { return later_.size(); }

  std::vector<std::string> calls;  // "showBannerAd 1", "showCustomAd 3 UI_Game", "GameWin 2", ...
  std::map<std::string, bool> config;  // getConfigBooleanValue answers; missing keys: the default
  bool android = false;

  void showBannerAd(int location) override;
  void hideBannerAd() override;
  void showIntersititialAd(int location) override;
  void showReardVideoAd(nimb::RewardVideoCallBack callback) override;
  void showNativeIconAd(const nimb::NimbAdParame& param) override;
  void hideNativeIconAd() override;
  void showCustomAd(const nimb::NimbAdParame& param) override;
  void hideCustomAd(int location) override;
  void showMoreGamesWidget(const nimb::NimbAdParame& param) override;
  void hideMoreGamesWidget() override;
  void showPrivacyWidget(const nimb::NimbAdParame& param) override;
  void hidePrivacyWidget() override;
  bool getConfigBooleanValue(const std::string& key, bool defaultValue) override;
  void showMsg(const std::string& text) override;
  bool isAndroid() override { return android; }
  void GameStart(int level) override;
  void GameWin(int level) override;
  void GameFail(int level) override;

 private:
  void Record(const std::string& op, const nimb::NimbAdParame& p);
  std::deque<Answer> script_;
  std::deque<nimb::RewardVideoCallBack> later_;
};

}  // namespace maw::test
