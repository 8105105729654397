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
  // Each record goes on from what it holds.
  std::vector<int> values;
  for (const SavedRecord& r : records) values.push_back(r.Load());
  // Bounded, so a writer nobody kills still ends.
  for (int round = 0; round < 10000000; ++round) {
    for (size_t i = 0; i < records.size(); ++i) {
      int n = ++values[i];
      if (!records[i].Save(n)) {
        std::fprintf(stderr, "torture writer: saving %s = %d failed\n", records[i].name, n);
        return 3;
      }
      if (!WriteLine(std::string(records[i].name) + " " + std::to_string(n) + "\n")) return 3;
    }
  }
  return 0;
}

}  // namespace maw::torture
