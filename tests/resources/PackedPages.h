/*
 * Runs the maw-pack tool once in the constructor and waits for it, so the archives are in place
 * when the object is ready. They lie in a temporary folder owned by the object, and ok() tells
 * whether packing worked.
 */
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

extern char** environ;

namespace maw::test {

// Page archives packed by the build's maw-pack from a fixture Bundles folder into a temporary folder.
class PackedPages {
 public:
  // Adds a test failure (with the packer's message) when packing does not work.
  explicit PackedPages(const std::string& bundlesDir) {
    std::string tool = std::string(MAW_BINARY_DIR) + "/maw-pack";
    std::string errFile = errors_.File("stderr.txt");
    std::vector<std::string> args{tool, "--bundles", bundlesDir, "--out", out_.path(), "--quiet"};
    // argv points into the strings of args, so args must not change until the process has been
    // started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the tool's error output; sending it to a file lets a failure quote it.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << tool << " (build the maw-pack target)";
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Only a normal exit with code 0 counts; a tool ended by a signal leaves ok_ false.
    ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok_) {
      std::ifstream in(errFile);
      ADD_FAILURE() << "maw-pack failed: " << std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  const std::string& dir() const { return out_.path(); }
  std::string File(const std::string& page) const { return out_.File(page); }
  bool ok() const { return ok_; }

 private:
  TempDir out_;
  TempDir errors_;
  bool ok_ = false;
};

}  // namespace maw::test
