#pragma once
#include <cstdint>
#include <string>

namespace maw::torture {

struct PowerCutOptions {
  int cuts = 200;
  uint64_t seed = 1;
  bool honourSyncs = true;  // false: a disk that drops every sync (the test must then see lost saves)
  std::string folder;       // the store's folder; empty: a new temporary one, removed when everything survived
};

struct PowerCutResult {
  int cuts = 0;
  int lost = 0;    // a record read back older than the last save that returned success for it
  int torn = 0;    // a store or record that does not read back whole
  long saves = 0;  // saves that returned success, over all cuts
  int failedSaves = 0;  // saves that failed with the power still on (the loop itself is then broken)
};

// In this process, through the power-cut file layer (PowerCutVfs): opens the real preferences store in one
// folder, loads every saved record as the game's boot does, saves them in turn until the power is cut at a random
// instant, puts on the disk what the cut left, reopens the store and checks every record against the last save
// that returned success. Problems are described on stderr.
PowerCutResult RunPowerCuts(const PowerCutOptions& options);

}  // namespace maw::torture
