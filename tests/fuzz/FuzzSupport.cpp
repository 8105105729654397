/*
 * Gives fuzz targets one engine and one scratch folder per process, both made on first use, and
 * puts their input where a reader looks for it. PutTable and PutCityTable share PutResource, which
 * writes the file, rescans the resources if needed and unloads unused text. They reset the table
 * cache last, so the next read works from the new bytes.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "city_foundation/data/GameConfigDataBase.h"
#include "foundation/GameConfigDataBase.h"

namespace fs = std::filesystem;

namespace maw::fuzz {

// A string_view may lack a terminating null, so its length is passed along. abort() skips atexit
// handlers, so the scratch folder stays behind after a failure.
void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

engine::Engine& QuietEngine() {
  // Never destroyed: targets may hold objects of it until the process ends.
  static engine::Engine* engine = [] {
    engine::Debug::SetConsoleEnabled(false);
    return new engine::Engine();
  }();
  return *engine;
}

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                         : fs::temp_directory_path();
    std::string pattern = (base / "maw-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
    // The atexit handler cannot capture, so the path lives in a static, built before the handler
    // is registered and therefore destroyed after it runs.
    static std::string made = pattern;
    std::atexit([] {
      std::error_code e;
      fs::remove_all(made, e);
    });
    return pattern;
  }();
  return dir;
}

std::string WriteScratch(const std::string& relative, const std::string& bytes) {
  fs::path p = fs::path(ScratchDir()) / relative;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + p.string());
  return p.string();
}

namespace {

// Writes a resource under <scratch>/Resources and points the built-in resources there.
void PutResource(const std::string& relative, const std::string& text) {
  QuietEngine();
  std::string root = ScratchDir() + "/Resources";
  // Asked before the write, which would make the file exist in either case.
  bool known = fs::exists(root + "/" + relative);
  WriteScratch("Resources/" + relative, text);
  // A new file needs a rescan; the same file is read afresh once nobody holds the old text.
  if (!known || engine::Resources::root() != root) engine::Resources::SetRoot(root);
  engine::Resources::UnloadUnusedAssets();
}

}  // namespace

void PutTable(const std::string& table, const std::string& text) {
  PutResource("Excels/" + table + ".csv", text);
  classic::GameConfigDataBase::ResetCacheForTests();
}

void PutCityTable(const std::string& table, const std::string& text) {
  PutResource(City::GameConfigDataBase::excelsPath + table + ".csv", text);
  City::GameConfigDataBase::ResetCacheForTests();
}

}  // namespace maw::fuzz
