#include "PowerCutLoop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "PowerCutVfs.h"
#include "SavedRecords.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/GameLocalMgr.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"

namespace fs = std::filesystem;

namespace maw::torture {

namespace {

// A new process as far as the records go: the managers made anew, the store read back from its file.
void Reboot(const std::string& folder) {
  platform::PlayerPrefs::Close();
  classic::GameLocalMgr::ResetForTests();
  City::GameDataMgr::ResetForTests();
  platform::PlayerPrefs::Open(folder);
}

bool MovedAside(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) return true;
  return false;
}

// Checks each record after a cut against the last save that returned success for it; returns what it holds.
std::vector<int> Check(const std::vector<SavedRecord>& records, const std::vector<int>& acked, int cut,
                       PowerCutResult& result) {
  std::vector<int> now;
  for (size_t i = 0; i < records.size(); ++i) {
    std::optional<int> v;
    try {
      v = records[i].Read(platform::PlayerPrefs::store());
    } catch (const std::exception& e) {
      ++result.torn;
      std::fprintf(stderr, "power cut %d: %s does not read back: %s\n", cut, records[i].name, e.what());
    }
    int got = v.value_or(0);
    if (got < acked[i]) {
      ++result.lost;
      std::fprintf(stderr, "power cut %d: %s holds %d after its save of %d returned success\n", cut, records[i].name,
                   got, acked[i]);
    } else if (got > acked[i] + 1) {
      ++result.torn;
      std::fprintf(stderr, "power cut %d: %s holds %d, never saved (last %d)\n", cut, records[i].name, got, acked[i]);
    }
    now.push_back(got);
  }
  return now;
}

}  // namespace

PowerCutResult RunPowerCuts(const PowerCutOptions& options) {
  PowerCutResult result;
  PowerCutVfs& disk = PowerCutVfs::Install();
  disk.Seed(options.seed);
  disk.SetHonourSyncs(options.honourSyncs);
  std::mt19937_64 random(options.seed);
  std::string folder = options.folder;
  if (folder.empty()) {
    std::string pattern = (fs::temp_directory_path() / "maw-power-cut-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return result;
    folder = pattern;
  }
  // The failing saves of a dead disk are the point here, not news.
  engine::Debug::SetThreshold(engine::LogLevel::Off);
  engine::EngineConfig config;
  config.dataDir = folder;
  engine::Engine eng(config);
  const std::vector<SavedRecord>& records = SavedRecords();
  std::vector<int> acked(records.size(), 0);
  // A commit of the store is a dozen file operations or so: the cut falls anywhere in the next few saves.
  std::uniform_int_distribution<int> instant(0, 60);
  for (int cut = 1; cut <= options.cuts; ++cut) {
    disk.Reset();
    Reboot(folder);
    std::vector<int> values;
    for (const SavedRecord& r : records) values.push_back(r.Load());
    disk.Arm(instant(random));
    for (size_t i = 0; !disk.cut(); i = (i + 1) % records.size()) {
      int n = ++values[i];
      // The ads layer's save answers nothing: it succeeded when the store has nothing left to write.
      bool ok = records[i].Save(n) && !platform::PlayerPrefs::store().hasPendingChanges();
      if (!ok) {
        if (!disk.cut()) {
          ++result.failedSaves;
          std::fprintf(stderr, "power cut %d: saving %s failed before the power was cut\n", cut, records[i].name);
        }
        break;
      }
      acked[i] = n;
      ++result.saves;
    }
    platform::PlayerPrefs::Close();
    disk.Restore();
    Reboot(folder);
    ++result.cuts;
    if (MovedAside(folder)) {
      ++result.torn;
      std::fprintf(stderr, "power cut %d: the store could not be read and was moved aside\n", cut);
      for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) fs::remove(e.path());
    }
    // What survived is where the next saves go on from.
    acked = Check(records, acked, cut, result);
  }
  platform::PlayerPrefs::Close();
  engine::Debug::SetThreshold(engine::LogLevel::Info);
  if (options.folder.empty() && !result.lost && !result.torn) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  } else {
    std::fprintf(stderr, "power cut: the store is kept in %s\n", folder.c_str());
  }
  return result;
}

}  // namespace maw::torture
