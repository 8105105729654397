#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace tools::levelgen {

// A source the generator cannot use; the message names the place.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Generated files by path relative to the assets folder ("Resources/Prefabs/Levels/Level0.prefab.json"), with
// their exact contents. The same source always gives the same files.
using Files = std::map<std::string, std::string>;

struct Source;

// The level content of levels.json alone.
Files Generate(const std::string& sourceText);
Files GenerateLevels(const Source& source);
// Levels and the finishing stages of stages.json (which draw on the levels' obstacle kinds).
Files Generate(const std::string& levelsText, const std::string& stagesText);
// Adds a generated file's text.
void Add(Files& files, const std::string& path, const nlohmann::ordered_json& j);
// Writes every file under outDir (folders made as needed); throws std::runtime_error when one cannot be written.
void WriteFiles(const Files& files, const std::string& outDir);
std::string ReadFile(const std::string& path);

// Whether a path under the assets folder belongs to the generator (so a checked-in file there that the
// generator no longer writes is stale).
bool IsGeneratedPath(const std::string& relativePath);

}  // namespace tools::levelgen
