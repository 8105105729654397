#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace maw::torture {

// A file layer for SQLite, as SQLite's own crash tests use, that models what a power failure leaves on the disk.
// Installed as SQLite's default over the real one, so the game's store uses it unchanged. Every file operation
// goes to the real file (the running process sees its writes), and is also kept per file until the file is
// synced: only synced data is sure to be on the disk. Deleting a file is sure only when SQLite asks for the
// folder to be synced too; creating one, once the new file is first synced.
//
// Arm(n) cuts the power after the n-th write, truncate, sync or delete from then on: the layer works out what
// the disk holds at that instant (each unsynced write reaches it or not, sector by sector, and a few sectors are
// torn: only their first bytes written), and every later operation fails as on a dead disk. Restore() then puts
// exactly that on the real files, and the process can reopen them as after a reboot.
//
// Main thread only; one per process.
class PowerCutVfs {
 public:
  // Registers the layer as SQLite's default (once per process).
  static PowerCutVfs& Install();

  // A disk that drops syncs (treats them as no-ops, as with synchronous=OFF or a lying drive): for showing that
  // the test sees lost saves when the store is not durable.
  void SetHonourSyncs(bool honour) { honourSyncs_ = honour; }
  void Seed(uint64_t seed) { random_.seed(seed); }

  // Cuts the power after `operations` more operations.
  void Arm(int operations);
  bool cut() const { return cut_; }
  // Puts the disk as the cut left it on the real files of folder (every tracked file under it) and forgets the
  // cut: the files are then all on the disk for sure.
  void Restore();
  // Forgets every tracked file (the real files are left as they are) and disarms.
  void Reset();

  // An operation not yet sure to be on the disk.
  struct Op {
    enum Kind { Write, Truncate, Create, Delete } kind;
    int64_t offset = 0;  // Write: where; Truncate: the new size
    std::string bytes;   // Write
  };
  struct FileState {
    std::optional<std::string> durable;  // what the disk holds for sure; none: no such file for sure
    std::vector<Op> unsynced;
  };

  // The layer's entry points (plain functions of the SQLite file layer call them).
  bool Fail();  // true when the power is off: the operation must fail
  void Opened(const std::string& path, bool created);
  void Wrote(const std::string& path, int64_t offset, const void* data, int bytes);
  void Truncated(const std::string& path, int64_t size);
  void Synced(const std::string& path);
  void Deleted(const std::string& path, bool folderSynced);

 private:
  PowerCutVfs() = default;
  void Count();
  void Cut();
  std::optional<std::string> AfterCut(const FileState& file);

  std::map<std::string, FileState> files_;
  std::map<std::string, std::optional<std::string>> afterCut_;
  std::mt19937_64 random_{1};
  int left_ = -1;  // operations until the cut; negative: not armed
  bool cut_ = false;
  bool honourSyncs_ = true;
};

}  // namespace maw::torture
