// maw-citygen: writes the City tables, victim, house, walker and skin templates, levels and their materials from
// tools/citygen/city.json into the assets folder (or another folder with --out).
#include <exception>
#include <iostream>
#include <string>

#include "CityGen.h"

int main(int argc, char** argv) {
  std::string source = MAW_CITYGEN_SOURCE;
  std::string out = MAW_CITYGEN_OUT;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--source" || a == "--out") && i + 1 < argc) {
      (a == "--source" ? source : out) = argv[++i];
    } else {
      std::cerr << "usage: maw-citygen [--source FILE] [--out ASSETS_DIR]\n";
      return 2;
    }
  }
  try {
    auto files = tools::citygen::Generate(tools::levelgen::ReadFile(source));
    tools::levelgen::WriteFiles(files, out);
    std::cout << "citygen: wrote " << files.size() << " files under " << out << "\n";
  } catch (const std::exception& e) {
    std::cerr << "maw-citygen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
