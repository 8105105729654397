// maw-gss: a local configuration and report server for the mini-game variant (loopback only).
//   maw-gss --port N (0: any) --db FILE [--config FILE] [--first-uid N] [--delay-ms N] [--status CODE] [--bad-json]
// Prints "maw-gss listening on http://127.0.0.1:PORT/" once it serves; ends on SIGTERM or SIGINT.
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "GssServer.h"

namespace {

// Returns 2 so that main can return the call directly; failures after the options are read give 1
// instead.
int Usage(const std::string& message) {
  std::cerr << "maw-gss: " << message
            << "\nusage: maw-gss --port N --db FILE [--config FILE] [--first-uid N] [--delay-ms N] [--status CODE]"
               " [--bad-json]\n";
  return 2;
}

// The whole text must be the number: "80x" uses 2 of its 3 characters and is refused. Text without
// a number, or one too big for int, makes stoi throw and also gives false. Negative values pass
// here; main rejects them.
bool Number(const char* text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == std::strlen(text);
  } catch (const std::exception&) {
    return false;
  }
}

const nlohmann::json kDefaultConfig = {{"show_log_to_console", true},  {"first_show_ad_time", 0},
                                       {"interstitial_show_interval_time", 0}, {"banner_refresh_time", 30},
                                       {"native_icon_refresh_time", 15}, {"is_privacy", true},
                                       {"is_more_game", true},           {"video_pos_id", "adunit-gss-video"},
                                       {"ad_location_configs", nlohmann::json::array()}};

bool ReadConfig(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "--config: cannot read '" + path + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken JSON gives a discarded value. That is not an object either,
  // so the check below catches both cases.
  out = nlohmann::json::parse(text.str(), nullptr, false);
  if (!out.is_object()) {
    error = "--config: '" + path + "' is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  gss::GssOptions o;
  o.config = kDefaultConfig;
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool last = i + 1 >= argc;
    if (a == "--bad-json") {
      o.badJson = true;
    } else if (a == "--port" || a == "--first-uid" || a == "--delay-ms" || a == "--status") {
      int v = 0;
      // The test of last comes first and short-circuits, so ++i never steps past the final
      // argument.
      if (last || !Number(argv[++i], v) || v < 0) return Usage(a + " takes a whole number, 0 or more");
      // The comma keeps both assignments under the if. havePort is needed because 0 is a valid
      // port and cannot stand for "not given".
      if (a == "--port") o.port = v, havePort = true;
      if (a == "--first-uid") o.firstUid = v;
      if (a == "--delay-ms") o.delayMs = v;
      if (a == "--status") o.status = v;
      if (a == "--port" && v > 65535) return Usage("--port takes 0 to 65535");
      // 0 is refused here although GssOptions uses it for normal answers; leaving the option out
      // is how to get those.
      if (a == "--status" && (v < 100 || v > 599)) return Usage("--status takes an HTTP status, 100 to 599");
    } else if (a == "--db" || a == "--config") {
      if (last) return Usage(a + " takes a file");
      std::string value = argv[++i], error;
      if (a == "--db") o.db = value;
      // A given file replaces the default configuration as a whole; keys it lacks are not filled
      // in.
      if (a == "--config" && !ReadConfig(value, o.config, error)) return Usage(error);
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }
  if (!havePort) return Usage("--port is required");
  if (o.db.empty()) return Usage("--db is required");

  // Signals are taken by one thread that stops the server.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // Must come before any thread starts, since new threads inherit the mask. A server thread with
  // these signals unblocked could take one, and its default action would end the process before
  // Stop ran. sigwait also expects them blocked.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    gss::GssServer server(o);
    int port = 0;
    std::string error;
    if (!server.Bind(port, error)) {
      std::cerr << "maw-gss: " << error << "\n";
      return 1;
    }
    // Started only once Bind has succeeded, so the early return above leaves no thread unjoined.
    std::thread waiter([&server, signals] {
      int sig = 0;
      sigwait(&signals, &sig);
      server.Stop();
    });
    // Prints the port that was bound, which matters with --port 0. endl flushes, so a process
    // reading this through a pipe sees it before Run blocks.
    std::cout << "maw-gss listening on http://127.0.0.1:" << port << "/" << std::endl;
    server.Run();
    // Run also ends when listening fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter holds a reference to server, so it has to finish before server goes out of scope.
    waiter.join();
  } catch (const std::exception& e) {
    std::cerr << "maw-gss: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
