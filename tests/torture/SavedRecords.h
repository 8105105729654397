#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {
class PreferencesStore;
}

namespace maw::torture {

// A save record under test: the writer sets its counter to 1, 2, 3 ... and saves after each; the checker reads
// back what a reopened store holds. Each record the game keeps joins this list.
struct SavedRecord {
  const char* name;
  // Writer side, inside a running engine with the process-wide store open: load the record as the game does at
  // boot and return its counter.
  int (*Load)();
  // Sets the counter and saves; false when the save call reports failure.
  bool (*Save)(int value);
  // Checker side: the counter in the store, none when the record is absent. Throws when it does not parse.
  std::optional<int> (*Read)(const platform::PreferencesStore& store);
};

const std::vector<SavedRecord>& SavedRecords();

}  // namespace maw::torture
