/*
 * Runs the maw binary through the shell and collects its results. RunMaw writes the input files,
 * passes their paths on the command line, then reads back the files the command wrote.
 */
#include "support/MawRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace maw::test {

// A file that cannot be opened reads as empty text, without an error.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

namespace {

std::vector<nlohmann::json> ParseLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace

std::vector<nlohmann::json> ReadJsonLines(const std::string& path) { return ParseLines(ReadFile(path)); }

CommandResult RunCommand(const std::string& cmd) {
  CommandResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  // Reads until the pipe ends before pclose waits, as a child blocked on a full pipe would never
  // finish.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
  int status = pclose(p);
  // The exit code has a meaning only after a normal exit.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

MawRun RunMaw(const TempDir& dir, const std::string& args, const std::string& script, const nlohmann::json& host) {
  dir.Write("script.txt", script);
  dir.Write("host.json", host.dump());
  std::string cmd = std::string(MAW_BINARY_DIR) + "/maw --headless --script " + dir.File("script.txt") + " --host " +
                    dir.File("host.json") + " --host-calls " + dir.File("calls.jsonl") + " --dump-tree " +
                    dir.File("tree.json") + " --events " + dir.File("events.jsonl") + " " + args + " 2>" +
                    dir.File("err.txt");
  MawRun r;
  CommandResult run = RunCommand(cmd);
  r.code = run.code;
  r.out = std::move(run.output);
  r.err = ReadFile(dir.File("err.txt"));
  // A failed run may not have written its files, and parsing the empty text would throw and hide
  // the exit code.
  if (r.code != 0) return r;
  r.tree = nlohmann::json::parse(ReadFile(dir.File("tree.json")));
  r.eventsText = ReadFile(dir.File("events.jsonl"));
  r.events = ParseLines(r.eventsText);
  r.hostCalls = ReadJsonLines(dir.File("calls.jsonl"));
  return r;
}

}  // namespace maw::test
