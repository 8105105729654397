/*
 * Turns a request's parameters into a Plan, and the Plan plus the storage outcome into the Reply.
 * PlanRequest touches no database: it fills in the rows to store and the answer to give if they
 * are stored. Finish then uses that answer or replaces it with an error.
 */
#include "Requests.h"

#include <charconv>

namespace gss {

using nlohmann::json;

namespace {

// A missing parameter reads as empty, so a login without device_data is still planned.
std::string Param(const Params& params, const std::string& key) {
  auto it = params.find(key);
  return it == params.end() ? std::string() : it->second;
}

json Message(int code, const std::string& msg) { return {{"code", code}, {"msg", msg}}; }

void Refuse(Plan& plan, const std::string& msg) {
  plan.status = 400;
  plan.body = Message(-1, msg);
}

}  // namespace

// from_chars takes a leading minus but no spaces, so "-5" passes. "12x" fails because parsing
// stops before the end, though `uid` has been written by then.
bool ParseUid(const std::string& text, int64_t& uid) {
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] == '+') return false;
  auto [ptr, ec] = std::from_chars(text.data(), end, uid);
  return ec == std::errc() && ptr == end;
}

bool IsText(std::string_view s) {
  static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    // The count of continuation bytes; 4 marks a byte that cannot start a character.
    size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    if (extra == 4 || s.size() - i <= extra) return false;
    // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, giving 2,
    // then 0x82, then 0x20AC.
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

Plan PlanRequest(const Params& params, const std::string& query, const json& config, int scriptedStatus) {
  Plan plan;
  bool text = IsText(query);
  // The decoded values need their own check: "%FF" is plain ASCII in the raw query but decodes to
  // an invalid byte.
  for (const auto& [key, value] : params) text = text && IsText(key) && IsText(value);
  if (!text) {
    plan.record = false;
    Refuse(plan, "the request is not UTF-8 text");
    return plan;
  }
  std::string m = Param(params, "m");
  plan.work.m = m;
  plan.work.query = query;
  // Leaves before any user or report is set, so just the request row is stored and no id is drawn.
  if (scriptedStatus > 0) {
    plan.status = scriptedStatus;
    plan.body = Message(-1, "scripted status");
    return plan;
  }
  std::string app = Param(params, "app_id");
  if (m == "gconfig") {
    plan.body = config;
  } else if (m == "login") {
    plan.work.user = Work::User{Param(params, "device_data"), app};
    plan.body = json::object();
  } else if (m == "rlevel" || m == "revent") {
    int64_t uid = 0;
    if (!ParseUid(Param(params, "uid"), uid)) {
      // `record` stays true, so the refused request is still stored, without a report.
      Refuse(plan, "uid must be a whole number");
      return plan;
    }
    if (m == "rlevel") {
      plan.work.level = Work::Level{uid, Param(params, "level_id"), Param(params, "status"), app};
    } else {
      plan.work.event = Work::Event{uid, Param(params, "event"), app};
    }
    plan.body = Message(0, "ok");
  } else {
    Refuse(plan, "unknown method '" + m + "'");
  }
  return plan;
}

Reply Finish(const Plan& plan, const Outcome& outcome, bool badJson) {
  Reply r;
  if (outcome.stored == Stored::Yes) {
    r.status = plan.status;
    json body = plan.body;
    // The id exists only after the write, so it is added here to a copy of the planned body.
    if (plan.work.user) body["uid"] = outcome.uid;
    r.body = body.dump();
  } else if (outcome.stored == Stored::No) {
    r.status = 503;
    r.body = Message(-1, "not stored, try again").dump();
  } else {
    r.status = 500;
    r.body = Message(-1, "not confirmed").dump();
  }
  if (badJson) r.body = "{\"uid\": oops";
  return r;
}

}  // namespace gss
