// An answer of the host to a rewarded video ({"code": ..., "msg": ...}) in any form: the waiting callback hears
// success or failure, never a crash.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "ads/NimbAdManager.h"
#include "ads/RewardVideoCallBack.h"

MAW_FUZZ_TARGET(adsanswer) {
  maw::fuzz::QuietEngine();
  static nimb::NimbAdManager* manager = new nimb::NimbAdManager();
  int answers = 0;
  auto callback = std::make_shared<nimb::RewardVideoCallBack>();
  callback->onSuccess = [&answers] { ++answers; };
  callback->onFail = [&answers](const std::string&) { ++answers; };
  manager->rewardVideoCallBackObj = callback;
  manager->rewardVideoAdCallBack(maw::fuzz::Text(data, size));
  maw::fuzz::Check(answers <= 1, "a video was answered twice");
}
