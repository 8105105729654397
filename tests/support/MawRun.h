#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace maw::test {

// One run of the maw command, with what the shared run options wrote.
struct MawRun {
  int code = -1;
  std::string out, err, eventsText;
  nlohmann::json tree;
  std::vector<nlohmann::json> events, hostCalls;
};

// A shell command's exit code (-1 when it did not exit normally) and standard output.
struct CommandResult {
  int code = -1;
  std::string output;
};
CommandResult RunCommand(const std::string& cmd);

// maw --headless with a script (the text of --script) and a host file (--host) written into `dir`; the tree
// dump, the event log and the host calls are read back when it exits with 0. `args` follow those options.
MawRun RunMaw(const TempDir& dir, const std::string& args, const std::string& script,
              const nlohmann::json& host = nlohmann::json::object());

std::string ReadFile(const std::string& path);
// A file of one JSON value per line (empty lines skipped).
std::vector<nlohmann::json> ReadJsonLines(const std::string& path);

}  // namespace maw::test
