// maw-gss: the configuration and report server of the mini-game variant (loopback only).
//   maw-gss --port N (0: any) --db URL [--config FILE] [--first-uid N] [--delay-ms N] [--status CODE] [--bad-json]
//           [--flush-ms N] [--batch N] [--queue N] [--keep-alive N] [--site DIR]
// Prints "maw-gss listening on http://127.0.0.1:PORT/" once it serves; on SIGTERM or SIGINT it stops taking
// connections, answers what it has read, stores its queue and exits 0.
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <thread>

#include "Config.h"
#include "DbUrl.h"
#include "GssServer.h"

namespace {

int Usage(const std::string& message) {
  std::cerr << "maw-gss: " << message
            << "\nusage: maw-gss --port N --db URL [--config FILE] [--first-uid N] [--delay-ms N] [--status CODE]"
               " [--bad-json] [--flush-ms N] [--batch N] [--queue N] [--keep-alive N] [--site DIR]\n"
               "  URL: sqlite:FILE, FILE, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB\n";
  return 2;
}

bool Number(const char* text, int64_t& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && ptr != text;
}

struct Range {
  const char* option;
  int64_t min, max;
  const char* says;
};
const Range kRanges[] = {
    {"--port", 0, 65535, "--port takes 0 to 65535"},
    {"--first-uid", 1, std::numeric_limits<int64_t>::max(), "--first-uid takes a whole number, 1 or more"},
    {"--delay-ms", 0, 3600000, "--delay-ms takes 0 to 3600000"},
    {"--status", 100, 599, "--status takes an HTTP status, 100 to 599"},
    {"--flush-ms", 0, 10000, "--flush-ms takes 0 to 10000"},
    {"--batch", 1, 10000, "--batch takes 1 to 10000"},
    {"--queue", 1, 1000000, "--queue takes 1 to 1000000"},
    {"--keep-alive", 1, 100000, "--keep-alive takes 1 to 100000"},
};

// The option's value into its field; false with the range's message.
bool SetNumber(gss::GssOptions& o, const Range& r, const char* text) {
  int64_t v = 0;
  if (!Number(text, v) || v < r.min || v > r.max) return false;
  std::string a = r.option;
  if (a == "--port") o.port = static_cast<int>(v);
  if (a == "--first-uid") o.firstUid = v;
  if (a == "--delay-ms") o.delayMs = static_cast<int>(v);
  if (a == "--status") o.status = static_cast<int>(v);
  if (a == "--flush-ms") o.batch.flushMs = static_cast<int>(v);
  if (a == "--batch") o.batch.rows = static_cast<size_t>(v);
  if (a == "--queue") o.batch.queue = static_cast<size_t>(v);
  if (a == "--keep-alive") o.keepAlive = static_cast<int>(v);
  return true;
}

// Masks the password of a database URL in the process's own arguments, which every local user can read (ps).
// The server keeps its copy; PGPASSWORD or a pgpass file keep it off the command line altogether.
void HidePassword(char* arg) {
  gss::DbTarget target;
  std::string error;
  if (!gss::ParseDbUrl(arg, target, error) || target.secrets.empty()) return;
  const std::string& raw = target.secrets.front();
  for (char* at = std::strstr(arg, raw.c_str()); at; at = std::strstr(at + raw.size(), raw.c_str()))
    std::memset(at, '*', raw.size());
}

// 0: parsed; otherwise the exit code.
int Parse(int argc, char** argv, gss::GssOptions& o) {
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool last = i + 1 >= argc;
    const Range* range = nullptr;
    for (const Range& r : kRanges)
      if (a == r.option) range = &r;
    if (a == "--bad-json") {
      o.badJson = true;
    } else if (range) {
      if (last || !SetNumber(o, *range, argv[++i])) return Usage(range->says);
      havePort |= a == "--port";
    } else if (a == "--site") {
      if (last) return Usage("--site takes a folder");
      o.site = argv[++i];
      std::error_code ec;
      if (!std::filesystem::is_directory(o.site, ec)) return Usage("--site: '" + o.site + "' is not a folder");
    } else if (a == "--db" || a == "--config") {
      if (last) return Usage(a + (a == "--db" ? " takes a URL or a file" : " takes a file"));
      std::string value = argv[++i], error;
      if (a == "--db") {
        o.db = value;
        HidePassword(argv[i]);
      }
      if (a == "--config" && !gss::ReadConfig(value, o.config, error)) return Usage(error);
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }
  if (!havePort) return Usage("--port is required");
  if (o.db.empty()) return Usage("--db is required");
  gss::DbTarget target;
  std::string error;
  if (!gss::ParseDbUrl(o.db, target, error)) return Usage(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  gss::GssOptions o;
  o.config = gss::DefaultConfig();
  if (int code = Parse(argc, argv, o)) return code;

  // Signals are taken by one thread that stops the server.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    gss::GssServer server(o);
    int port = 0;
    std::string error;
    if (!server.Bind(port, error)) {
      std::cerr << "maw-gss: " << error << "\n";
      return 1;
    }
    std::atomic<bool> done{false};
    std::thread waiter([&server, &done, signals] {
      int sig = 0;
      sigwait(&signals, &sig);
      while (!done && !server.Stop()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    std::cerr << "maw-gss: database " << server.database() << "\n";
    std::cout << "maw-gss listening on http://127.0.0.1:" << port << "/" << std::endl;
    server.Run();
    done = true;
    // Run also ends when listening fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << "maw-gss: stopped; every request read was answered and its rows stored\n";
  } catch (const std::exception& e) {
    std::cerr << "maw-gss: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
