// maw-levelgen: writes the classic level layouts, obstacle and projectile templates and their materials from
// tools/levelgen/levels.json, and the finishing stages from stages.json, into the assets folder (or another
// folder with --out).
#include <exception>
#include <iostream>
#include <string>

#include "LevelGen.h"

int main(int argc, char** argv) {
  std::string source = MAW_LEVELGEN_SOURCE;
  std::string stages = MAW_STAGES_SOURCE;
  std::string out = MAW_LEVELGEN_OUT;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--source" || a == "--stages" || a == "--out") && i + 1 < argc) {
      (a == "--source" ? source : a == "--stages" ? stages : out) = argv[++i];
    } else {
      std::cerr << "usage: maw-levelgen [--source FILE] [--stages FILE] [--out ASSETS_DIR]\n";
      return 2;
    }
  }
  try {
    auto files = tools::levelgen::Generate(tools::levelgen::ReadFile(source), tools::levelgen::ReadFile(stages));
    tools::levelgen::WriteFiles(files, out);
    std::cout << "levelgen: wrote " << files.size() << " files under " << out << "\n";
  } catch (const std::exception& e) {
    std::cerr << "maw-levelgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
