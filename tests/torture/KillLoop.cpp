#include "KillLoop.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "SavedRecords.h"
#include "engine/core/Log.h"
#include "platform/PreferencesStore.h"

extern char** environ;

namespace maw::torture {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Writer {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout
};

bool Spawn(const std::string& folder, Writer& w) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string flag = "--writer";
  std::vector<char*> argv = {self.data(), flag.data(), const_cast<char*>(folder.c_str()), nullptr};
  int rc = posix_spawn(&w.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  w.out = fds[0];
  return true;
}

// Reads what the writer printed, line by line, into last (record name -> number); waits at most until deadline
// (none: until the pipe closes). Lines arrive whole (see the writer).
class LineReader {
 public:
  void Pump(int fd, Clock::time_point deadline, bool untilClosed) {
    char buf[4096];
    for (;;) {
      int timeout = -1;
      if (!untilClosed) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        timeout = static_cast<int>(left);
      }
      pollfd p{fd, POLLIN, 0};
      int r = poll(&p, 1, timeout);
      if (r == 0) return;
      if (r < 0) continue;
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return;
      pending_.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending_.find('\n')) != std::string::npos) {
        std::istringstream line(pending_.substr(0, nl));
        pending_.erase(0, nl + 1);
        std::string name;
        int value = 0;
        if (line >> name >> value) {
          if (lines == 0) firstLine = Clock::now();
          last[name] = value;
          ++lines;
        }
      }
    }
  }
  std::map<std::string, int> last;
  long lines = 0;
  Clock::time_point firstLine;

 private:
  std::string pending_;
};

bool HasAsideFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

// What the checker knows of one record: the highest number a writer printed, and what the store held at the
// last check (the next writer went on from there).
struct Known {
  int printed = 0;
  int stored = 0;
};

// Reopens the store and checks every record against what is known. A save that returned must be there, and
// nothing read before may be lost; at most the one save in flight when the kill came may be there too.
void Check(const std::string& folder, int kill, const std::map<std::string, int>& printedNow,
           std::map<std::string, Known>& known, KillLoopResult& result) {
  auto torn = [&](const std::string& what) {
    ++result.torn;
    std::fprintf(stderr, "torture: kill %d: %s\n", kill, what.c_str());
  };
  platform::PreferencesStore store;
  if (!store.Open(folder) || HasAsideFiles(folder)) {
    torn("the store does not open as it was left");
    return;
  }
  for (const SavedRecord& r : SavedRecords()) {
    Known& k = known[r.name];
    auto it = printedNow.find(r.name);
    int printed = it == printedNow.end() ? 0 : it->second;
    k.printed = std::max(k.printed, printed);
    int saved = std::max(k.printed, k.stored);
    int inFlight = std::max(printed, k.stored) + 1;
    std::optional<int> value;
    try {
      value = r.Read(store);
    } catch (const std::exception& e) {
      torn(std::string(r.name) + " does not parse: " + e.what());
      continue;
    }
    if (value.value_or(0) < saved) {
      ++result.lost;
      std::fprintf(stderr, "torture: kill %d: %s holds %s after %d was saved\n", kill, r.name,
                   value ? std::to_string(*value).c_str() : "nothing", saved);
    } else if (value && *value > inFlight) {
      torn(std::string(r.name) + " holds " + std::to_string(*value) + ", never saved (at most " +
           std::to_string(inFlight) + ")");
    }
    if (value) k.stored = std::max(k.stored, *value);
  }
}

}  // namespace

KillLoopResult RunKillLoop(const KillLoopOptions& options) {
  KillLoopResult result;
  std::string folder = options.folder;
  bool temporary = folder.empty();
  if (temporary) {
    std::string pattern = (fs::temp_directory_path() / "maw-torture-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "torture: cannot make a temporary folder\n");
      result.failed = true;
      return result;
    }
    folder = pattern;
  }
  // The checker's own store opens stay quiet; the writer reports its problems itself.
  engine::Debug::SetThreshold(engine::LogLevel::Error);

  std::mt19937_64 rng(options.seed);
  std::map<std::string, Known> known;
  // Kill instants spread over the writer's start-up (which includes the store's recovery after the previous
  // kill) and its first saves: the window follows the start-up time seen so far.
  double startupMs = 20.0;
  for (int k = 1; k <= options.kills && !result.failed; ++k) {
    Writer w;
    if (!Spawn(folder, w)) {
      std::fprintf(stderr, "torture: cannot start the writer\n");
      result.failed = true;
      break;
    }
    auto start = Clock::now();
    double window = startupMs * 1.5 + 10.0;
    auto delay = std::chrono::microseconds(static_cast<long>(std::uniform_real_distribution<double>(0, window)(rng) * 1000));
    LineReader reader;
    reader.Pump(w.out, start + delay, false);
    kill(w.pid, SIGKILL);
    int status = 0;
    waitpid(w.pid, &status, 0);
    reader.Pump(w.out, Clock::time_point(), true);
    close(w.out);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      std::fprintf(stderr, "torture: kill %d: the writer stopped by itself (status %d)\n", k, status);
      result.failed = true;
    }
    result.kills = k;
    result.saves += reader.lines;
    if (reader.lines == 0) ++result.early;
    if (reader.lines > 0) {
      double ms = std::chrono::duration<double, std::milli>(reader.firstLine - start).count();
      startupMs = 0.8 * startupMs + 0.2 * ms;
    }
    Check(folder, k, reader.last, known, result);
    if (k % 200 == 0 && k < options.kills) std::fprintf(stderr, "torture: %d/%d kills\n", k, options.kills);
  }
  bool clean = !result.failed && result.lost == 0 && result.torn == 0;
  if (temporary && clean) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  } else if (!clean) {
    std::fprintf(stderr, "torture: the store is left in %s\n", folder.c_str());
  }
  return result;
}

}  // namespace maw::torture
