/*
 * Supplies captions in the player's language from a CSV label table, read once when the object is
 * constructed. The constructor maps the system language to a column, Parse() keeps that column's
 * texts by key, and Get() serves them to DisplayName() and Format(). A missing or unreadable table
 * is logged and leaves the map empty, so those two return the name or argument they were given.
 */
#include "city_ui/CityLabels.h"

#include <stdexcept>

#include "city_foundation/ResMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "foundation/CsvReaderByString.h"

namespace City {

CityLanguage CityLabels::LanguageFor(int systemLanguage) {
  switch (static_cast<engine::SystemLanguage>(systemLanguage)) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
      return CityLanguage::ChineseSimplified;
    case engine::SystemLanguage::ChineseTraditional:
      return CityLanguage::ChineseTraditional;
    default:
      return CityLanguage::English;
  }
}

const char* CityLabels::ColumnOf(CityLanguage language) {
  switch (language) {
    case CityLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case CityLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case CityLanguage::English:
      break;
  }
  // Stands after the switch so that a value outside the enumerators gets a column too.
  return "English";
}

std::map<std::string, std::string> CityLabels::Parse(const std::string& csv, CityLanguage language) {
  classic::CsvReaderByString table(csv);
  if (table.RowCount() < 1) throw std::runtime_error("the label table is empty");
  const std::vector<std::string>& header = table.rows()[0];
  // Columns are found by header name, so their order is free; -1 means not found, and the last of
  // two equal headers wins.
  int keyCol = -1, textCol = -1;
  for (int c = 0; c < static_cast<int>(header.size()); ++c) {
    if (header[static_cast<size_t>(c)] == "key") keyCol = c;
    if (header[static_cast<size_t>(c)] == ColumnOf(language)) textCol = c;
  }
  if (keyCol < 0 || textCol < 0)
    throw std::runtime_error(std::string("the label table lacks the column key or ") + ColumnOf(language));
  std::map<std::string, std::string> out;
  // Row 1 describes the columns.
  const auto& rows = table.rows();
  for (size_t r = 2; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    // Rows can be shorter than the header, so the length is tested before the key is read.
    if (static_cast<int>(row.size()) <= keyCol || row[static_cast<size_t>(keyCol)].empty()) continue;
    // A row that ends before the text column still gets an entry, an empty one. A repeated key
    // keeps the text of its last row.
    out[row[static_cast<size_t>(keyCol)]] =
        static_cast<int>(row.size()) > textCol ? row[static_cast<size_t>(textCol)] : std::string();
  }
  return out;
}

CityLabels::CityLabels() : language(LanguageFor(static_cast<int>(engine::Application::systemLanguage()))) {
  auto text = ResMgr::Inst().Load<engine::TextAsset>(kTable);
  if (!text) {
    engine::Debug::LogError(std::string("CityLabels: the label table ") + kTable + " is missing");
    return;
  }
  try {
    // Parse() hands over its map only when it succeeds, so a throw leaves texts empty, not half
    // filled.
    texts = Parse(text->text(), language);
  } catch (const std::exception& e) {
    // The captions then stay as the templates write them.
    engine::Debug::LogError(std::string("CityLabels: ") + kTable + ": " + e.what());
  }
}

std::optional<std::string> CityLabels::Get(const std::string& key) const {
  auto it = texts.find(key);
  // An empty cell counts as missing, so callers use their fallback and show no blank caption.
  if (it == texts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string CityLabels::DisplayName(const std::string& name) const {
  if (name.empty()) return name;
  // The name "Tree" is looked up as "Name/Tree" and shown as "Tree" when that key has no text.
  return Get("Name/" + name).value_or(name);
}

std::string CityLabels::Format(const std::string& key, const std::string& arg) const {
  std::optional<std::string> text = Get(key);
  if (!text) return arg;
  std::string out = *text;
  // Just the first {0} is replaced: "Level {0}" with "3" gives "Level 3". A text without the mark
  // is returned as it is, and arg is not shown.
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, arg);
  return out;
}

}  // namespace City
