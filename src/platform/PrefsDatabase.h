#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/PrefValue.h"

struct sqlite3;

namespace platform {

// The SQLite file behind a preferences store: one table of (key, kind, value) rows, tagged with an application
// id and a schema version so that a foreign or damaged file is told apart from ours.
class PrefsDatabase {
 public:
  enum class OpenResult {
    Ok,          // open, every row loaded
    Unreadable,  // the file is not a store of ours (garbage, damaged, other schema): closed again
    Failed,      // could not be opened for another reason (permissions, I/O, locked): closed again
    ReadOnly,    // every row loaded, but SQLite would refuse every write (file or header says so): closed again
  };

  PrefsDatabase() = default;
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase();

  // Opens or creates the file and loads every row into out (also when it answers ReadOnly). On failure error
  // says why.
  OpenResult Open(const std::string& path, PrefMap& out, std::string& error);
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  // Writes in one durable transaction: every row goes first when clearAll, then each key in keys is written
  // from values or, when values no longer holds it, deleted. Nothing is written when it fails.
  bool Commit(bool clearAll, const std::set<std::string, std::less<>>& keys, const PrefMap& values,
              std::string& error);
  // The value of key as the file holds it now (what a restart would read); false when the file has no such row
  // or cannot be read.
  bool ReadCommitted(std::string_view key, PrefValue& out) const;

 private:
  OpenResult Check(std::string& error);
  OpenResult CheckIntegrity(std::string& error);
  OpenResult Load(PrefMap& out, std::string& error);
  OpenResult Classify(int code, std::string& error) const;

  sqlite3* db_ = nullptr;
};

}  // namespace platform
