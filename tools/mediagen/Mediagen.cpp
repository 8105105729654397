/*
 * Builds the output files of a source folder in memory, then writes them or compares them with
 * those on disk. GenerateAll picks the sprite or sound generator by file name ending, and its list
 * feeds both WriteAll and Differences, so a comparison needs no writing.
 */
#include "Mediagen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Params.h"
#include "SoundSource.h"
#include "SpriteSource.h"

namespace mediagen {

namespace fs = std::filesystem;

namespace {
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

OutputList GenerateAll(const std::string& sourceDir) {
  std::vector<fs::path> sources;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(sourceDir, ec)) {
    std::string name = e.path().filename().string();
    if (EndsWith(name, ".sprites.json") || EndsWith(name, ".sounds.json")) sources.push_back(e.path());
  }
  if (ec) throw MediagenError(sourceDir + ": cannot list the source folder");
  // Directory order is unspecified; sorting keeps the processing order, and which source a clash
  // is blamed on, the same everywhere.
  std::sort(sources.begin(), sources.end());
  OutputList all;
  std::map<std::string, std::string> writer;  // path -> the source that writes it
  for (const fs::path& p : sources) {
    std::string name = p.filename().string();
    nlohmann::json j = ReadJsonFile(p.string());
    OutputList part = EndsWith(name, ".sprites.json") ? DrawSpriteSource(j, name) : SynthesiseSoundSource(j, name);
    for (auto& f : part) {
      // emplace keeps the existing entry on a clash, so it->second still names the first writer.
      auto [it, fresh] = writer.emplace(f.path, name);
      if (!fresh) throw MediagenError(name + ": two entries write '" + f.path + "' (also " + it->second + ")");
      all.push_back(std::move(f));
    }
  }
  std::sort(all.begin(), all.end(), [](const OutputFile& a, const OutputFile& b) { return a.path < b.path; });
  return all;
}

void WriteAll(const OutputList& files, const std::string& outDir) {
  for (const OutputFile& f : files) {
    fs::path p = fs::path(outDir) / f.path;
    std::error_code ec;
    // The error code is not looked at, since a missing folder makes the stream fail below. Files
    // written before a failure stay on disk.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) throw MediagenError(p.string() + ": cannot be written");
  }
}

std::vector<std::string> Differences(const OutputList& files, const std::string& outDir) {
  std::vector<std::string> diff;
  for (const OutputFile& f : files) {
    std::ifstream in(fs::path(outDir) / f.path, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    // A file that cannot be opened counts as different. Extra files in outDir go unnoticed.
    if (!in || ss.str() != f.bytes) diff.push_back(f.path);
  }
  return diff;
}

}  // namespace mediagen
