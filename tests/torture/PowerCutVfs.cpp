/*
 * Stands between SQLite and its real file layer: the free functions forward calls to the real one
 * and report changes to one PowerCutVfs object, which keeps for each path a durable image and an
 * ordered list of changes not yet synced. A sync folds that list into the image; a cut replays it
 * with random losses and holds the result in memory. File operations then fail until Restore
 * writes that result to the real files. Install has to run before a store is opened, and Arm
 * before a cut can happen.
 */
#include "PowerCutVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace maw::torture {

namespace {

constexpr int kSector = 512;

PowerCutVfs* layer = nullptr;
sqlite3_vfs* realVfs = nullptr;

// Our file: the real one lives right after it in the memory SQLite gives us.
struct File {
  // Must stay the first member: SQLite holds a sqlite3_file pointer to this memory, and the casts
  // below rely on both starting at the same address.
  sqlite3_file base;
  sqlite3_file* real;
  std::string* path;  // none: a file without a name (temporary), passed through untracked
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const std::string* PathOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->path; }

// No power check, so the real handle can still be released after a cut. SQLite frees the File
// memory without running destructors, so path has to be deleted here.
int Close(sqlite3_file* f) {
  File* file = reinterpret_cast<File*>(f);
  int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
  delete file->path;
  file->path = nullptr;
  return rc;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  if (layer->Fail()) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}

// The power is checked before the write and the counter runs after it, so the write that triggers
// the cut still returns success and the next operation is the first to fail.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (layer->Fail()) return SQLITE_IOERR_WRITE;
  int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  if (rc == SQLITE_OK && PathOf(f)) layer->Wrote(*PathOf(f), offset, data, amount);
  return rc;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (layer->Fail()) return SQLITE_IOERR_TRUNCATE;
  int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (rc == SQLITE_OK && PathOf(f)) layer->Truncated(*PathOf(f), size);
  return rc;
}

// The real sync is left out: what is on the disk is this layer's model, and the test stays fast.
int Sync(sqlite3_file* f, int) {
  if (layer->Fail()) return SQLITE_IOERR_FSYNC;
  if (PathOf(f)) layer->Synced(*PathOf(f));
  return SQLITE_OK;
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (layer->Fail()) return SQLITE_IOERR_FSTAT;
  return Real(f)->pMethods->xFileSize(Real(f), size);
}

int Lock(sqlite3_file* f, int level) {
  if (layer->Fail()) return SQLITE_IOERR_LOCK;
  return Real(f)->pMethods->xLock(Real(f), level);
}

int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }

int CheckReservedLock(sqlite3_file* f, int* out) {
  if (layer->Fail()) return SQLITE_IOERR_CHECKRESERVEDLOCK;
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}

int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file*) { return kSector; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }  // promises nothing: no atomic or ordered writes

// Version 1: no shared memory (the store keeps SQLite's rollback journal) and no memory mapping.
const sqlite3_io_methods kMethods = {1,      Close,     Read,        Write,       Truncate,
                                     Sync,   FileSize,  Lock,        Unlock,      CheckReservedLock,
                                     FileControl, SectorSize, DeviceCharacteristics};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite calls xClose only when pMethods is set, so it stays null on the failing paths below.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->path = nullptr;
  if (layer->Fail()) return SQLITE_CANTOPEN;
  // Has to be asked before xOpen, which may itself create the file.
  bool existed = name && fs::exists(name);
  int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  file->base.pMethods = &kMethods;
  if (name) {
    file->path = new std::string(name);
    layer->Opened(name, !existed);
  }
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (layer->Fail()) return SQLITE_IOERR_DELETE;
  int rc = realVfs->xDelete(realVfs, name, 0);
  if (rc == SQLITE_OK) layer->Deleted(name, syncFolder != 0);
  return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  if (layer->Fail()) return SQLITE_IOERR_ACCESS;
  return realVfs->xAccess(realVfs, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs->xFullPathname(realVfs, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return realVfs->xDlOpen(realVfs, name); }
void DlError(sqlite3_vfs*, int n, char* out) { realVfs->xDlError(realVfs, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return realVfs->xDlSym(realVfs, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { realVfs->xDlClose(realVfs, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int Sleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return realVfs->xGetLastError(realVfs, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Applies a truncate, or bytes [from, to) of a write, to a file image. A write past the end fills
// the gap with zeros: 512 bytes written at offset 512 grow a 100-byte image to 1024, and bytes 100
// to 511 read as zero.
void Apply(std::string& image, const PowerCutVfs::Op& op, size_t from = 0, size_t to = std::string::npos) {
  if (op.kind == PowerCutVfs::Op::Truncate) {
    image.resize(static_cast<size_t>(op.offset));
    return;
  }
  to = std::min(to, op.bytes.size());
  if (from >= to) return;
  size_t at = static_cast<size_t>(op.offset) + from;
  if (image.size() < at + (to - from)) image.resize(at + (to - from));
  std::memcpy(image.data() + at, op.bytes.data() + from, to - from);
}

}  // namespace

PowerCutVfs& PowerCutVfs::Install() {
  static PowerCutVfs instance;
  static sqlite3_vfs vfs;
  if (layer) return instance;
  // Must be looked up before the registration below: afterwards the default is this layer, and
  // calls would forward to themselves. Version 2 is needed for xCurrentTimeInt64.
  realVfs = sqlite3_vfs_find(nullptr);
  if (!realVfs || realVfs->iVersion < 2) throw std::runtime_error("power cut: no usable default SQLite file layer");
  layer = &instance;
  vfs = sqlite3_vfs{};
  vfs.iVersion = 2;
  vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
  vfs.mxPathname = realVfs->mxPathname;
  vfs.zName = "maw-power-cut";
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = LastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) throw std::runtime_error("power cut: cannot register the layer");
  return instance;
}

void PowerCutVfs::Arm(int operations) {
  left_ = operations;
  cut_ = false;
}

bool PowerCutVfs::Fail() { return cut_; }

// Runs after the operation has been recorded, so AfterCut takes the triggering one into account.
// With left_ at 2, two operations bring it to 0 and the third cuts. A negative left_ never cuts.
void PowerCutVfs::Count() {
  if (left_ < 0 || cut_) return;
  if (left_-- == 0) Cut();
}

void PowerCutVfs::Opened(const std::string& path, bool created) {
  FileState& f = files_[path];
  if (created) {
    f.unsynced.push_back({Op::Create, 0, {}});
  } else if (!f.durable && f.unsynced.empty()) {
    f.durable = ReadWhole(path);  // on the disk from before the layer saw it
  }
}

void PowerCutVfs::Wrote(const std::string& path, int64_t offset, const void* data, int bytes) {
  files_[path].unsynced.push_back({Op::Write, offset, std::string(static_cast<const char*>(data), bytes)});
  Count();
}

void PowerCutVfs::Truncated(const std::string& path, int64_t size) {
  files_[path].unsynced.push_back({Op::Truncate, size, {}});
  Count();
}

void PowerCutVfs::Synced(const std::string& path) {
  FileState& f = files_[path];
  // With syncs dropped the list keeps growing, and all of it stays open to loss at the cut.
  if (honourSyncs_) {
    // Everything so far reaches the disk, the file's entry in its folder too (SQLite's unix layer syncs the
    // folder of a new file at its first sync).
    std::optional<std::string> image = f.durable;
    // Order matters: after delete, create, write, the old content is gone and only the new bytes
    // remain.
    for (const Op& op : f.unsynced) {
      if (op.kind == Op::Delete) image.reset();
      if (op.kind == Op::Create) image = std::string();
      if ((op.kind == Op::Write || op.kind == Op::Truncate) && image) Apply(*image, op);
    }
    f.durable = image;
    f.unsynced.clear();
  }
  Count();
}

void PowerCutVfs::Deleted(const std::string& path, bool folderSynced) {
  FileState& f = files_[path];
  // With the folder synced, the file is settled as gone and cannot come back after the cut.
  // Otherwise the delete waits in the list for a later sync or a coin toss.
  if (folderSynced && honourSyncs_) {
    f.durable.reset();
    f.unsynced.clear();
  } else {
    f.unsynced.push_back({Op::Delete, 0, {}});
  }
  Count();
}

// Replays the pending changes in order over a copy of the durable image. A delete that does not
// land leaves the old image, so a later create changes nothing and the writes after it go over the
// old content.
std::optional<std::string> PowerCutVfs::AfterCut(const FileState& f) {
  std::uniform_int_distribution<int> coin(0, 1);
  std::uniform_int_distribution<int> dice(0, 15);
  std::optional<std::string> image = f.durable;
  for (const Op& op : f.unsynced) {
    if (op.kind == Op::Create || op.kind == Op::Delete) {
      // A change of the folder made it to the disk or not; the file's data follows its entry.
      if (coin(random_)) {
        if (op.kind == Op::Create && !image) image = std::string();
        if (op.kind == Op::Delete) image.reset();
      }
      continue;
    }
    if (!image) continue;
    if (op.kind == Op::Truncate) {
      if (coin(random_)) Apply(*image, op);
      continue;
    }
    // A write, sector by sector: each reached the disk, did not, or (1 in 16) is torn.
    for (size_t from = 0; from < op.bytes.size(); from += kSector) {
      size_t to = std::min(op.bytes.size(), from + kSector);
      // Of the 16 rolls, 0 tears the sector, the 7 other even ones write it whole and the 8 odd
      // ones lose it. A 4096-byte write makes 8 separate rolls.
      int roll = dice(random_);
      if (roll == 0) {
        std::uniform_int_distribution<size_t> part(1, to - from);
        Apply(*image, op, from, from + part(random_));
      } else if (roll % 2 == 0) {
        Apply(*image, op, from, to);
      }
    }
  }
  return image;
}

// files_ is sorted by path, so the random draws come in a fixed order and the same seed and
// operations give the same outcome. The real files are not touched yet.
void PowerCutVfs::Cut() {
  cut_ = true;
  afterCut_.clear();
  for (const auto& [path, state] : files_) afterCut_[path] = AfterCut(state);
}

// Without a cut, afterCut_ is empty and this only resets. Files are rewritten in place, so a
// connection still open would see its file change underneath.
void PowerCutVfs::Restore() {
  for (const auto& [path, image] : afterCut_) {
    std::error_code ec;
    if (!image) {
      fs::remove(path, ec);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(image->data(), static_cast<std::streamsize>(image->size()));
    if (!out) throw std::runtime_error("power cut: cannot restore " + path);
  }
  afterCut_.clear();
  Reset();
}

// Keeps the random state and the sync setting. With files_ empty, the next open of an existing
// file reads it back as its durable image.
void PowerCutVfs::Reset() {
  files_.clear();
  left_ = -1;
  cut_ = false;
}

}  // namespace maw::torture
