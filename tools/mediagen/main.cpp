// maw-mediagen: draws the game's sprites and synthesises its clips from tools/mediagen/*.sprites.json and
// *.sounds.json into the assets folder (or checks that the files there are exactly what it would write).
#include <iostream>
#include <string>

#include "Mediagen.h"
#include "Params.h"

// Parses the options, generates every file in memory, then either compares or writes. Returns 0 on
// success, 1 when generation fails with a MediagenError or --check finds differences, and 2 for
// bad usage, so scripts can tell these apart.
int main(int argc, char** argv) {
  std::string source = MAW_MEDIAGEN_SOURCE_DIR;
  std::string out;
  bool check = false, quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last without its value fails this test and ends in the usage message.
    if ((a == "--source" || a == "--out") && i + 1 < argc) {
      (a == "--source" ? source : out) = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else if (a == "--quiet") {
      quiet = true;
    } else {
      std::cerr << "usage: maw-mediagen --out ASSETS_DIR [--source DIR] [--check] [--quiet]\n";
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << "maw-mediagen: --out is required (the assets folder)\n";
    return 2;
  }
  try {
    mediagen::OutputList files = mediagen::GenerateAll(source);
    // Check mode returns before WriteAll, and its report is printed even with --quiet.
    if (check) {
      auto diff = mediagen::Differences(files, out);
      for (auto& d : diff) std::cout << "differs: " << d << "\n";
      std::cout << files.size() << " files, " << diff.size() << " differ\n";
      return diff.empty() ? 0 : 1;
    }
    mediagen::WriteAll(files, out);
    if (!quiet) {
      size_t bytes = 0;
      for (auto& f : files) bytes += f.bytes.size();
      std::cout << "mediagen: wrote " << files.size() << " files (" << bytes / 1024 << " KiB) under " << out << "\n";
    }
  } catch (const mediagen::MediagenError& e) {
    std::cerr << "maw-mediagen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
