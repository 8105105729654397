#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Records.h"

namespace gss {

using Params = std::multimap<std::string, std::string>;  // the decoded query, as the HTTP library gives it

struct Reply {
  int status = 200;
  std::string body;
};

// What one GET /gss?m=... asks, decided from its parameters alone: the rows it stores and its answer once they
// are stored.
struct Plan {
  bool record = true;  // false: refused without a trace (its text is not UTF-8)
  Work work;
  int status = 200;
  nlohmann::json body;
};

// `query` is the raw query text (recorded as it came); `scriptedStatus` > 0 answers every request with it.
Plan PlanRequest(const Params& params, const std::string& query, const nlohmann::json& config, int scriptedStatus);
// The answer: the plan's once its rows are stored (a login's body gets the new uid), else "not stored" (503) or
// "not confirmed" (500). `badJson` breaks every body.
Reply Finish(const Plan& plan, const Outcome& outcome, bool badJson);

// A decimal whole number that fits 64 bits, nothing before or after it.
bool ParseUid(const std::string& text, int64_t& uid);
// UTF-8 without NUL: what both databases store as text unchanged.
bool IsText(std::string_view s);

}  // namespace gss
