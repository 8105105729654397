/*
 * Numbers the languages from 0 by their position in the list and checks the count and three of the
 * positions at compile time. Inserting or moving an entry renumbers those after it, which matters
 * wherever a language is kept as a number.
 */
#pragma once
#include <cstdint>

namespace classic {

// The languages a text table could carry (only three have texts: ChineseSimplified, ChineseTraditional,
// English).
enum class LanguageType : uint8_t {
  Afrikaans,
  Albanian,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  ChineseSimplified,
  ChineseTraditional,
  Croatian,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  Georgian,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Macedonian,
  Malayalam,
  Norwegian,
  Persian,
  Polish,
  PortugueseBrazil,
  PortuguesePortugal,
  Romanian,
  Russian,
  SerboCroatian,
  SerbianCyrillic,
  SerbianLatin,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// One more than the last value; LocalizationMgr rejects a language at or above it.
inline constexpr int kLanguageTypeCount = 50;
static_assert(static_cast<int>(LanguageType::Vietnamese) == kLanguageTypeCount - 1);
// An entry inserted before English stops the build here instead of quietly shifting these numbers.
static_assert(static_cast<int>(LanguageType::ChineseSimplified) == 7 &&
              static_cast<int>(LanguageType::ChineseTraditional) == 8 && static_cast<int>(LanguageType::English) == 13);

}  // namespace classic
