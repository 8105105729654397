// maw-validate: checks that the content has every resource, element, table column and page asset the code needs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  std::string assets = engine::EngineConfig::DefaultAssetsDir();
  std::string pages = engine::EngineConfig::DefaultStreamingAssetsDir();
  std::string reqDir = MAW_REQUIREMENTS_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option without a value fails this test and ends in the usage message, just like an
    // unknown one.
    if ((a == "--assets" || a == "--pages" || a == "--requirements") && i + 1 < argc) {
      (a == "--assets" ? assets : a == "--pages" ? pages : reqDir) = argv[++i];
    } else {
      std::cerr << "usage: maw-validate [--assets DIR] [--pages DIR] [--requirements DIR]\n";
      return 2;
    }
  }
  engine::Debug::SetConsoleEnabled(false);
  engine::EngineConfig cfg;
  cfg.assetsDir = assets;
  cfg.streamingAssetsDir = pages;
  engine::Engine eng(cfg);
  tools::ContentValidator v(pages);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec the iterator does not throw on an unreadable folder; it equals the end iterator, the
  // loop body is skipped and the test below reports it.
  for (auto& e : std::filesystem::directory_iterator(reqDir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec || files.empty()) {
    std::cerr << "maw-validate: no requirement files in " << reqDir << "\n";
    return 2;
  }
  // Directory order is unspecified; sorting keeps the problem list in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns exceptions off, so bad JSON comes back as a discarded value. That ends the
    // run with 2 before any gathered problems are printed.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
      std::cerr << f.string() << ": not valid JSON\n";
      return 2;
    }
    v.Check(j, f.filename().string());
  }
  for (auto& p : v.problems()) std::cout << p << "\n";
  std::cout << "content check: " << v.checked() << " requirements, " << v.problems().size() << " problems\n";
  // Status 1 means the content has problems; 2 is kept for bad options or requirement files.
  return v.problems().empty() ? 0 : 1;
}
