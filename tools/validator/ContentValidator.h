#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

// Checks that the content has everything the code asks of it. Requirements are JSON files (one per area of the
// game) with any of these sections:
//   "resources":  [{"path": "Prefabs/Levels/Level{0..12}", "type": "Template"}]   ({a..b} expands to numbers)
//   "elements":   [{"template": "Prefabs/GameRoot", "paths": ["PlayerRoot", "LevelRoot"]}]
//   "tables":     [{"path": "Excels/HoleLevel", "columns": ["id", "score"], "minRows": 2}]
//   "pages":      [{"page": "prefabs", "assets": ["Pool_Bullet"]}]
//   "scenes":     ["sceneMain"]
//   "texts":      [{"table": "Excels/LanguageConfig", "columns": ["ChineseSimplified"], "keys": ["Loading/Logo"]}]
// Templates and scenes are also built (without running game code) so that every component, field, reference
// and asset in them must resolve.
class ContentValidator {
 public:
  // The engine must be running with the assets and streaming-assets folders to check.
  explicit ContentValidator(std::string pagesDir);

  void Check(const nlohmann::json& requirements, const std::string& source);
  const std::vector<std::string>& problems() const { return problems_; }
  int checked() const { return checked_; }

  // "{a..b}" ranges expanded ("Level{0..2}" -> Level0, Level1, Level2).
  static std::vector<std::string> Expand(const std::string& pattern);

 private:
  void Problem(const std::string& source, const std::string& what);
  void CheckResources(const nlohmann::json& list, const std::string& source);
  void CheckElements(const nlohmann::json& list, const std::string& source);
  void CheckTables(const nlohmann::json& list, const std::string& source);
  void CheckPages(const nlohmann::json& list, const std::string& source);
  void CheckScenes(const nlohmann::json& list, const std::string& source);
  void CheckTexts(const nlohmann::json& list, const std::string& source);

  std::string pagesDir_;
  std::vector<std::string> problems_;
  int checked_ = 0;
};

// Rows of a CSV text (quoted cells may hold commas, doubled quotes and line breaks).
std::vector<std::vector<std::string>> ParseCsvRows(const std::string& text);

}  // namespace tools
