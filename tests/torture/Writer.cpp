#include "Writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "SavedRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"

namespace maw::torture {

namespace {

// One write(2) per line: a pipe takes writes this short whole, so the parent never sees half a line.
bool WriteLine(const std::string& line) {
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int RunWriter(const std::string& folder) {
  engine::Debug::SetThreshold(engine::LogLevel::Warning);
  engine::EngineConfig config;
  config.dataDir = folder;
  engine::Engine eng(config);
  if (!platform::PlayerPrefs::Open(folder)) {
    std::fprintf(stderr, "torture writer: cannot open the store in %s\n", folder.c_str());
    return 3;
  }
  const std::vector<SavedRecord>& records = SavedRecords();
  int next = 0;
  for (const SavedRecord& r : records) next = std::max(next, r.Load());
  // Bounded, so a writer nobody kills still ends.
  for (int n = next + 1; n < next + 10000000; ++n) {
    for (const SavedRecord& r : records) {
      if (!r.Save(n)) {
        std::fprintf(stderr, "torture writer: saving %s = %d failed\n", r.name, n);
        return 3;
      }
      if (!WriteLine(std::string(r.name) + " " + std::to_string(n) + "\n")) return 3;
    }
  }
  return 0;
}

}  // namespace maw::torture
