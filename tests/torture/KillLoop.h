#pragma once
#include <cstdint>
#include <string>

namespace maw::torture {

struct KillLoopOptions {
  int kills = 200;
  uint64_t seed = 1;
  std::string folder;  // the store's folder; empty: a new temporary one, removed when everything survived
};

struct KillLoopResult {
  int kills = 0;
  int lost = 0;    // a record read back older than the last number the writer printed for it
  int torn = 0;    // a store or record that does not read back whole
  long saves = 0;  // numbers the writers printed, over all rounds
  int early = 0;   // kills that came before the writer's first save returned (start-up, recovery, boot load)
  bool failed = false;  // the loop itself could not run (no writer, a writer that stopped by itself)
};

// Starts the writer (this program, --writer) on one store folder again and again, kills each with SIGKILL at a
// random instant (during start-up, the boot's load and the saves), and after each kill reopens the store and
// checks every saved record. Problems are described on stderr.
KillLoopResult RunKillLoop(const KillLoopOptions& options);

}  // namespace maw::torture
