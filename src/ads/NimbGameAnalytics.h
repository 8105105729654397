#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nimb {

// Level reports and custom events; at the end of a level, the automatic video or the interstitial.
class NimbGameAnalytics {
 public:
  static int cur_level;

  static void GameStart(int level);
  static void GameWin(int level);
  static void GameFail(int level);
  static void showGameOverAd(const std::string& levelStatus, int level);
  static void EventWithName(const std::string& name);
  static void EventWithNameAndStringValue(const std::string& name, const std::string& value);
  static void EventWithNameAndIntValue(const std::string& name, float value);
  static void EventWithNameAndJsonValue(const std::string& name, const nlohmann::json& value);
  // A new run finds the bridge class afresh.
  static void Reset();
};

}  // namespace nimb
