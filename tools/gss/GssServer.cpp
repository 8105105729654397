#include "GssServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <iostream>

#include "Requests.h"
#include "WorkerPool.h"

namespace gss {

namespace {

// The library's own listen backlog is five: a burst of clients connecting at once would have most of its
// connections dropped and retried a second later.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

std::string NowUtc() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return text;
}

// Why a port cannot be bound ("Address already in use"), asked of the system directly.
std::string BindFailure(const std::string& host, int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host.c_str(), &a.sin_addr);
  int yes = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  std::string reason = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? "cannot bind" : std::strerror(errno);
  close(s);
  return reason;
}

}  // namespace

struct GssServer::Impl {
  GssOptions options;
  DbTarget target;
  std::unique_ptr<Database> db;
  std::unique_ptr<BatchWriter> writer;
  HttpServer server;
  std::mutex stopMutex;
  std::condition_variable stopped;
  bool stopping = false;
  bool httpStopped = false;

  explicit Impl(GssOptions o) : options(std::move(o)) {
    std::string error;
    if (!ParseDbUrl(options.db, target, error)) throw std::runtime_error(error);
    db = Database::Open(target, options.firstUid);
    writer = std::make_unique<BatchWriter>(*db, options.batch);
  }

  // The raw query of the request target ("m=rlevel&level_id=3...").
  static std::string Query(const httplib::Request& req) {
    size_t q = req.target.find('?');
    return q == std::string::npos ? "" : req.target.substr(q + 1);
  }

  void Delay() {
    if (options.delayMs <= 0) return;
    std::unique_lock<std::mutex> lock(stopMutex);
    // The predicate also covers a Stop that came before the wait began: the flag is already set,
    // so the wait ends at once.
    stopped.wait_for(lock, std::chrono::milliseconds(options.delayMs), [this] { return stopping; });
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    Plan plan = PlanRequest(req.params, Query(req), options.config, options.status);
    Outcome outcome{Stored::Yes, 0};  // one refused untouched stores nothing: its own answer
    if (plan.record) {
      plan.work.receivedAt = NowUtc();
      outcome = writer->Store(plan.work);
      Delay();
    }
    Reply reply = Finish(plan, outcome, options.badJson);
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
  }

  void Configure() {
    // Only SO_REUSEADDR: the library's default adds SO_REUSEPORT, which lets a second server share the port.
    server.set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    size_t workers = options.maxWorkers;
    server.new_task_queue = [workers] { return new WorkerPool(workers); };
    server.set_tcp_nodelay(true);  // an answer's head and body go out without waiting for the client's ack
    // A connection that sends nothing for a second, or stalls a read or a write for two, is closed.
    server.set_keep_alive_timeout(1);
    server.set_keep_alive_max_count(static_cast<size_t>(options.keepAlive));
    server.set_read_timeout(2);
    server.set_write_timeout(2);
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
      try {
        std::rethrow_exception(ep);
      } catch (const std::exception& e) {
        std::cerr << "maw-gss: internal error: " << e.what() << "\n";
      } catch (...) {
        std::cerr << "maw-gss: internal error\n";
      }
      res.status = 500;
      res.set_content("{\"code\":-1,\"msg\":\"internal error\"}", "application/json");
    });
    server.Get("/gss", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    if (!options.site.empty()) {
      // The page and its program from the same origin as /gss: no cross-origin rules to loosen.
      server.set_mount_point("/", options.site);
      server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
      server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    }
  }
};

GssServer::GssServer(GssOptions options) : impl_(std::make_unique<Impl>(std::move(options))) { impl_->Configure(); }

// Defined here because unique_ptr needs the complete Impl to delete it.
GssServer::~GssServer() = default;

bool GssServer::Bind(int& port, std::string& error) {
  const std::string host = "127.0.0.1";
  if (impl_->options.port == 0) {
    port = impl_->server.bind_to_any_port(host);
  } else {
    port = impl_->server.bind_to_port(host, impl_->options.port) ? impl_->options.port : -1;
  }
  if (port <= 0) {
    error = "cannot listen on " + host + ":" + std::to_string(impl_->options.port) + ": " +
            BindFailure(host, impl_->options.port);
    return false;
  }
  impl_->server.WidenBacklog();
  return true;
}

void GssServer::Run() {
  bool stopping;
  {
    std::lock_guard<std::mutex> lock(impl_->stopMutex);
    stopping = impl_->stopping;
  }
  if (!stopping) impl_->server.listen_after_bind();
  impl_->writer->Stop();
}

bool GssServer::Stop() {
  std::lock_guard<std::mutex> lock(impl_->stopMutex);
  impl_->stopping = true;
  impl_->stopped.notify_all();
  impl_->writer->Hurry();  // the workers wait for their rows before they can end
  // The library's stop works once, and only on a server that is listening.
  if (!impl_->httpStopped && impl_->server.is_running()) {
    impl_->httpStopped = true;
    impl_->server.stop();
  }
  return impl_->httpStopped;
}

std::string GssServer::database() const {
  return impl_->target.shown + " (schema version " + std::to_string(impl_->db->schemaVersion()) + ")";
}

}  // namespace gss
