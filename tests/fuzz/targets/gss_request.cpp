// maw-gss's handling of one request from any query: the first byte picks a scripted status, the rest is split into
// parameters at "&" and "=" (as the HTTP library gives them, already decoded). What is stored must be the
// parameters' own text, a uid must be the number sent, and every answer must be JSON the game can read.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "Config.h"
#include "Requests.h"

namespace {

using maw::fuzz::Check;

gss::Params Split(const std::string& query) {
  gss::Params params;
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    size_t eq = pair.find('=');
    params.emplace(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return params;
}

std::string First(const gss::Params& p, const std::string& key) {
  auto it = p.find(key);
  return it == p.end() ? "" : it->second;
}

// A whole number's text without leading zeros ("-007" is "-7", "-0" is "0").
std::string Canonical(const std::string& text) {
  bool minus = !text.empty() && text[0] == '-';
  std::string digits = text.substr(minus ? 1 : 0);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return (minus && digits != "0" ? "-" : "") + digits;
}

void CheckRows(const gss::Plan& plan, const gss::Params& params) {
  const gss::Work& w = plan.work;
  Check(gss::IsText(w.m) && gss::IsText(w.query), "a stored text is not UTF-8");
  Check(int(w.user.has_value()) + int(w.level.has_value()) + int(w.event.has_value()) <= 1, "more than one report");
  int64_t uid = 0;
  if (w.level || w.event) {
    Check(gss::ParseUid(First(params, "uid"), uid), "a report with a uid that does not parse");
    Check(std::to_string(uid) == Canonical(First(params, "uid")), "a changed uid");
  }
  if (w.level) {
    Check(w.level->uid == uid && w.level->levelId == First(params, "level_id") && w.level->status == First(params, "status") &&
              w.level->appId == First(params, "app_id"),
          "a level report not stored as sent");
  }
  if (w.event) Check(w.event->uid == uid && w.event->event == First(params, "event"), "an event not stored as sent");
  if (w.user) Check(w.user->deviceData == First(params, "device_data"), "a login not stored as sent");
}

}  // namespace

MAW_FUZZ_TARGET(gss_request) {
  if (size == 0) return;
  int scripted = data[0] % 4 == 0 ? 500 : 0;
  std::string query = maw::fuzz::Text(data + 1, size - 1);
  gss::Params params = Split(query);
  gss::Plan plan = gss::PlanRequest(params, query, gss::DefaultConfig(), scripted);
  if (!plan.record) {
    Check(plan.status == 400 && !plan.work.user && !plan.work.level && !plan.work.event, "a refused request stores");
    return;
  }
  CheckRows(plan, params);
  for (gss::Stored s : {gss::Stored::Yes, gss::Stored::No, gss::Stored::Unknown}) {
    gss::Reply r = gss::Finish(plan, gss::Outcome{s, 9007199254740993}, false);
    Check(r.status >= 200 && r.status <= 599, "an answer without an HTTP status");
    nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
    Check(!body.is_discarded(), "an answer that is not JSON");
    if (s == gss::Stored::Yes && plan.work.user) Check(body["uid"] == 9007199254740993, "a login without its uid");
    if (s != gss::Stored::Yes) Check(body["code"] == -1 && r.status >= 500, "a failure answered as success");
  }
}
