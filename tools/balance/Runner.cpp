/*
 * Runs bot sessions as child processes, several at a time, and collects exit codes and output.
 * RunSessions shares the sessions among worker threads; each calls RunOne, which makes a temporary
 * data folder, starts the program through Spawn, waits for it and reads its output file back.
 * SessionArgs serves both RunOne and ReplayCommand, so the command shown to a tester matches the
 * one that ran, apart from the data folder.
 */
#include "Runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace balance {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs argv with stdout and stderr into files; the exit code, -1 when it did not exit normally.
int Spawn(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The pointers refer to the strings in `args`, which must stay unchanged until the spawn
  // returns; the list has to end with a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait; without the retry the child would be left unreaped and its
  // status lost.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SessionResult RunOne(const SessionSetup& setup, const Session& s) {
  SessionResult r;
  std::string pattern = (fs::temp_directory_path() / "maw-balance-XXXXXX").string();
  std::string out = (fs::path(setup.runsDir) / (s.name() + ".txt")).string();
  std::string err = (fs::path(setup.runsDir) / (s.name() + ".err")).string();
  // mkdtemp replaces the X's in `pattern` with the real folder name, so --data-dir can be added
  // only afterwards. On failure the result keeps exit code -1.
  if (!mkdtemp(pattern.data())) return r;
  std::vector<std::string> args = SessionArgs(setup, s);
  args.insert(args.end(), {"--data-dir", pattern});
  r.exitCode = Spawn(args, out, err);
  // With an error code, a failed cleanup does not throw; an exception leaving a worker thread
  // would end the whole program.
  std::error_code ec;
  fs::remove_all(pattern, ec);
  r.out = ReadAll(out);
  if (r.exitCode == 0) fs::remove(err, ec);
  return r;
}

// Quotes for a POSIX shell: it's becomes 'it'\''s', and an empty argument becomes '' so that it is
// not lost.
std::string Quoted(const std::string& a) {
  if (!a.empty() && a.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:") ==
                        std::string::npos)
    return a;
  std::string q = "'";
  for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::vector<std::string> SessionArgs(const SessionSetup& setup, const Session& s) {
  std::vector<std::string> args = {setup.maw, "--headless", "--autoplay", s.mode, "--seed", std::to_string(s.seed),
                                   "--skill", s.skill, "--date", setup.date, "--log-level", "off"};
  if (s.mode == "classic") args.insert(args.end(), {"--autoplay-passes", std::to_string(setup.passes)});
  return args;
}

std::string ReplayCommand(const SessionSetup& setup, const Session& s) {
  std::string line;
  for (const std::string& a : SessionArgs(setup, s)) line += (line.empty() ? "" : " ") + Quoted(a);
  // Added outside Quoted because the shell has to expand $(mktemp -d).
  return line + " --data-dir \"$(mktemp -d)\"";
}

std::vector<SessionResult> RunSessions(const SessionSetup& setup, const std::vector<Session>& sessions, int jobs,
                                       const std::function<void(size_t done)>& progress) {
  std::vector<SessionResult> results(sessions.size());
  // Each worker takes the next index atomically, so no session runs twice, and writes only to its
  // own element of `results`, which is sized beforehand and needs no lock.
  std::atomic<size_t> next{0};
  size_t done = 0;
  std::mutex m;
  auto worker = [&] {
    for (size_t i = next++; i < sessions.size(); i = next++) {
      results[i] = RunOne(setup, sessions[i]);
      // Makes `done` rise by one per call and keeps calls to `progress`, made on worker threads,
      // from overlapping.
      std::lock_guard<std::mutex> lock(m);
      if (progress) progress(++done);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(1, jobs); ++j) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  return results;
}

}  // namespace balance
