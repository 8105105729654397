#include "Player.h"

#include <httplib.h>

#include <memory>

#include <nlohmann/json.hpp>

namespace gssload {

using Clock = std::chrono::steady_clock;

namespace {

// "http://127.0.0.1:PORT/base/" into the client's address and the path before "gss?".
void SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t start = url.find("://");
  size_t slash = url.find('/', start == std::string::npos ? 0 : start + 3);
  origin = slash == std::string::npos ? url : url.substr(0, slash);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  if (path.back() != '/') path += '/';
}

}  // namespace

std::string RowKey(const std::vector<std::string>& values) {
  std::string key;
  for (const std::string& v : values) key += v + '\x1f';
  return key;
}

std::string FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool ConfigWitness::Same(const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!seen_) {
    first_ = body;
    seen_ = true;
  }
  return body == first_;
}

Player::Player(PlayerPlan plan, ConfigWitness& witness) : plan_(std::move(plan)), witness_(witness) {}
Player::~Player() = default;
Player::Player(Player&&) noexcept = default;

bool Player::Get(const std::string& query, int64_t uid, std::string& body) {
  std::string suffix = "&zoz=true&app_id=" + FormEncode(plan_.appId) + "&channel=wechat&device_uid=0&uid=" +
                       std::to_string(uid) + "&game_version=load";
  Clock::time_point start = Clock::now();
  ++requests;
  bool ok = false;
  // A server that refuses the connection never saw the request: the next one is asked, as a load balancer would.
  for (size_t tries = 0; tries < plan_.urls.size(); ++tries) {
    httplib::Client& client = *clients_[current_];
    httplib::Result res = client.Get(paths_[current_] + "gss?" + query + suffix);
    if (!res && res.error() == httplib::Error::Connection) {
      current_ = (current_ + 1) % plan_.urls.size();
      continue;
    }
    ok = res && res->status == 200;
    if (ok) body = res->body;
    break;
  }
  latencyMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
  if (!ok) ++errors;
  return ok;
}

bool Player::Report(const std::string& query, int64_t uid) {
  std::string body;
  if (!Get(query, uid, body)) return false;
  nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  bool acked = answer.is_object() && answer.value("code", -1) == 0;
  if (!acked) ++errors;
  return acked;
}

void Player::Loop(long n) {
  std::string tag = std::to_string(plan_.id) + "." + std::to_string(n);
  std::string device = nlohmann::json({{"player", plan_.id}, {"loop", n}, {"model", "load \"bot\""}}).dump();
  std::string body;
  if (!Get("m=login&device_data=" + FormEncode(device) + "&code=load", 0, body)) return;
  nlohmann::json login = nlohmann::json::parse(body, nullptr, false);
  if (!login.is_object() || !login.contains("uid") || !login["uid"].is_number_integer()) {
    ++errors;
    return;
  }
  int64_t uid = login["uid"].get<int64_t>();
  std::string u = std::to_string(uid);
  acked.users.push_back(RowKey({u, device}));
  if (Clock::now() >= plan_.deadline) return;
  if (Get("m=gconfig", uid, body) && !witness_.Same(body)) ++errors;
  std::string level = std::to_string(n + 1);
  for (const char* status : {"start", n % 3 == 2 ? "fail" : "complete"}) {
    if (Clock::now() >= plan_.deadline) return;
    if (Report("m=rlevel&level_id=" + level + "&status=" + status, uid)) acked.levels.push_back(RowKey({u, level, status}));
  }
  for (int e = 0; e < 3; ++e) {
    if (Clock::now() >= plan_.deadline) return;
    // Quotes, SQL, reserved URL bytes and CJK text: stored exactly as sent, or the check says lost.
    std::string event = "load " + tag + "." + std::to_string(e) + " 'x'; DROP TABLE events; -- 名/+&=%";
    if (Report("m=revent&event=" + FormEncode(event), uid)) acked.events.push_back(RowKey({u, event}));
  }
}

void Player::Run() {
  for (const std::string& url : plan_.urls) {
    std::string origin, path;
    SplitUrl(url, origin, path);
    auto c = std::make_unique<httplib::Client>(origin);
    c->set_keep_alive(true);
    c->set_url_encode(false);  // the query is form-encoded already
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(std::chrono::seconds(2));
    c->set_read_timeout(std::chrono::seconds(8));  // the game's own limit
    clients_.push_back(std::move(c));
    paths_.push_back(path);
  }
  for (long n = 0; (plan_.loops == 0 || n < plan_.loops) && Clock::now() < plan_.deadline; ++n) Loop(n);
  clients_.clear();
}

}  // namespace gssload
