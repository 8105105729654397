/*
 * Answers GET /gss, picking the reply by the "m" parameter and keeping what arrives in a GssStore.
 * Handle records the raw query first, then sits out the configured delay, then builds the reply,
 * so a request is in the store even when its answer is faulted. Bind must succeed before Run,
 * which only serves a socket that is already bound. Stop comes from another thread and reaches
 * waiting handlers through the flag, mutex and condition variable in Impl.
 */
#include "GssServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>

#include "GssStore.h"

namespace gss {

using nlohmann::json;

struct GssServer::Impl {
  // Must stay declared before store: members are built in declaration order, and store reads its
  // path and first uid from here.
  GssOptions options;
  GssStore store;
  httplib::Server server;
  std::mutex stopMutex;
  std::condition_variable stopped;
  bool stopping = false;

  explicit Impl(GssOptions o) : options(std::move(o)), store(options.db, options.firstUid) {}

  // The raw query of the request target ("m=rlevel&level_id=3...").
  static std::string Query(const httplib::Request& req) {
    size_t q = req.target.find('?');
    return q == std::string::npos ? "" : req.target.substr(q + 1);
  }

  // A missing, non-numeric or out-of-range uid becomes 0 instead of failing the request.
  static int Uid(const httplib::Request& req) {
    try {
      return req.has_param("uid") ? std::stoi(req.get_param_value("uid")) : 0;
    } catch (const std::exception&) {
      return 0;
    }
  }

  void Delay() {
    if (options.delayMs <= 0) return;
    std::unique_lock<std::mutex> lock(stopMutex);
    // The predicate also covers a Stop that came before the wait began: the flag is already set,
    // so the wait ends at once.
    stopped.wait_for(lock, std::chrono::milliseconds(options.delayMs), [this] { return stopping; });
  }

  // The answer of a well-formed request, or a 400 for an unknown method.
  json Answer(const httplib::Request& req, const std::string& m, int& status) {
    std::string app = req.get_param_value("app_id");
    status = 200;
    if (m == "gconfig") return options.config;
    if (m == "login") return {{"uid", store.AddUser(req.get_param_value("device_data"), app)}};
    if (m == "rlevel") {
      store.AddLevel(Uid(req), req.get_param_value("level_id"), req.get_param_value("status"), app);
      return {{"code", 0}, {"msg", "ok"}};
    }
    if (m == "revent") {
      store.AddEvent(Uid(req), req.get_param_value("event"), app);
      return {{"code", 0}, {"msg", "ok"}};
    }
    status = 400;
    return {{"code", -1}, {"msg", "unknown method '" + m + "'"}};
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::string m = req.get_param_value("m");
    store.RecordRequest(m, Query(req));
    Delay();
    int status = 200;
    json body;
    // A scripted status skips Answer, so a login then creates no user and a report adds no row.
    // With badJson alone Answer still runs and its rows are kept; just the body is replaced.
    if (options.status > 0) {
      status = options.status;
      body = {{"code", -1}, {"msg", "scripted status"}};
    } else {
      body = Answer(req, m, status);
    }
    res.status = status;
    res.set_content(options.badJson ? std::string("{\"uid\": oops") : body.dump(), "application/json");
  }
};

GssServer::GssServer(GssOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  // One request per connection: a stop never waits for idle keep-alive clients.
  impl_->server.set_keep_alive_max_count(1);
  impl_->server.Get("/gss", [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
GssServer::~GssServer() = default;

bool GssServer::Bind(int& port, std::string& error) {
  const std::string host = "127.0.0.1";
  if (impl_->options.port == 0) {
    port = impl_->server.bind_to_any_port(host);
  } else {
    // Both branches signal failure with a port that is not positive, which the check below relies
    // on.
    port = impl_->server.bind_to_port(host, impl_->options.port) ? impl_->options.port : -1;
  }
  if (port <= 0) {
    error = "cannot listen on " + host + ":" + std::to_string(impl_->options.port);
    return false;
  }
  return true;
}

void GssServer::Run() { impl_->server.listen_after_bind(); }

void GssServer::Stop() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between Delay's check of the
    // flag and its sleep.
    std::lock_guard<std::mutex> lock(impl_->stopMutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  impl_->server.stop();
}

}  // namespace gss
