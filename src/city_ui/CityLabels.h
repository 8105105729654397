#pragma once
#include <map>
#include <optional>
#include <string>

#include "city_foundation/Singletons.h"

namespace City {

enum class CityLanguage { ChineseSimplified, ChineseTraditional, English };

// The captions of the City screens in the player's language, from the label table
// "Gulpvale/UI/Texts/CityLabel" (columns key, ChineseSimplified, ChineseTraditional, English; the second row
// describes the columns). The language is chosen as the classic side chooses its own: Chinese or Simplified
// Chinese -> Simplified, Traditional Chinese -> Traditional, anything else -> English. Texts the game fixes
// (numbers, "Go!", the tips) do not come from here. The holes' names stay what the game gives them (the AI name
// pool, "玩家"); the rows "Name/<name>" give what the labels and rankings show for them.
class CityLabels : public BaseManager<CityLabels> {
 public:
  static constexpr const char* kTable = "Gulpvale/UI/Texts/CityLabel";

  CityLanguage language = CityLanguage::ChineseSimplified;
  std::map<std::string, std::string> texts;

  // The caption of the key, or none when the table has no text for it (the template's own text stays).
  std::optional<std::string> Get(const std::string& key) const;
  // The caption with "{0}" replaced by the argument; the argument alone when the key is missing.
  std::string Format(const std::string& key, const std::string& arg) const;
  // How a hole's name shows in the player's language: its "Name/<name>" row, else the name itself.
  std::string DisplayName(const std::string& name) const;

  static CityLanguage LanguageFor(int systemLanguage);
  static const char* ColumnOf(CityLanguage language);
  // Key -> text of the language's column, from the table's text (later rows win). Throws std::runtime_error
  // naming what is wrong with the text.
  static std::map<std::string, std::string> Parse(const std::string& csv, CityLanguage language);

 private:
  friend class BaseManager<CityLabels>;
  CityLabels();
};

}  // namespace City
