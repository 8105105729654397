// The config-table loader on any table text: the first byte picks the record type (one of the six classic
// tables), the rest is the table's CSV. Records, or ConfigError / CsvError.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/ConfigRecords.h"
#include "foundation/CsvReaderByString.h"
#include "foundation/GameConfigDataBase.h"

namespace {

using classic::GameConfigDataBase;

template <class T>
void Load(const std::string& table, const std::string& text) {
  maw::fuzz::PutTable(table, text);
  auto records = GameConfigDataBase::GetConfigDatas<T>(table);
  if (records.empty()) return;
  // Lookups by key: a missing key is the loader's own error. The key asked for is longer than the whole table
  // text (with room for a cell's longest text form, "False" or an int's digits), so no table can hold it.
  try {
    GameConfigDataBase::GetConfigData<T>(std::string(text.size() + 16, 'k'), table);
    maw::fuzz::Fail("an absent key was answered");
  } catch (const classic::ConfigError&) {
  }
}

}  // namespace

MAW_FUZZ_TARGET(config) {
  if (size == 0) return;
  std::string text = maw::fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 6) {
      case 0: Load<classic::HoleLevel>("HoleLevel", text); break;
      case 1: Load<classic::HoleSkin>("HoleSkin", text); break;
      case 2: Load<classic::LanguageConfig>("LanguageConfig", text); break;
      case 3: Load<classic::Levels>("Levels", text); break;
      case 4: Load<classic::Obstacles>("Obstacles", text); break;
      default: Load<classic::PropLevel>("PropLevel", text); break;
    }
  } catch (const classic::ConfigError&) {
  } catch (const classic::CsvError&) {
  }
}
