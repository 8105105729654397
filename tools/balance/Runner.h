#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace balance {

// One bot session: maw --headless --autoplay MODE with a seed and a skill, in a fresh data folder.
struct Session {
  std::string mode;   // "classic" or "city"
  std::string skill;  // "weak", "normal" or "strong"
  uint64_t seed = 1;
  std::string name() const { return mode + "-" + skill + "-" + std::to_string(seed); }
};

struct SessionSetup {
  std::string maw;   // the maw program
  std::string date;  // --date, so that every seed sees the same calendar
  int passes = 5;    // --autoplay-passes for the classic bot
  std::string runsDir;  // each session's output is kept here as <name>.txt (and <name>.err when it failed)
};

struct SessionResult {
  int exitCode = -1;  // -1: it did not exit normally (a crash)
  std::string out;    // the bot's lines
};

// The maw arguments of a session, but for its data folder (--data-dir follows).
std::vector<std::string> SessionArgs(const SessionSetup& setup, const Session& s);
// The session as a tester types it to see it again, in a fresh data folder.
std::string ReplayCommand(const SessionSetup& setup, const Session& s);

// Runs the sessions over `jobs` processes at a time; `progress(done)` after each one ends (on the calling
// thread's side: called with a lock held, keep it short). Results are in the sessions' order.
std::vector<SessionResult> RunSessions(const SessionSetup& setup, const std::vector<Session>& sessions, int jobs,
                                       const std::function<void(size_t done)>& progress);

}  // namespace balance
