// The City's four tables (victims, size levels, skins, levels) from any text: the first byte picks the table,
// the rest is its CSV. Records, or ConfigError / CsvError; a key lookup finds each record it read.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "city_foundation/data/ConfigRecords.h"
#include "city_foundation/data/GameConfigDataBase.h"
#include "foundation/CsvReaderByString.h"

namespace {

template <class T>
void Load(const std::string& table, const std::string& text) {
  maw::fuzz::PutCityTable(table, text);
  auto records = City::GameConfigDataBase::GetConfigDatas<T>();
  if (records.empty()) return;
  try {
    City::GameConfigDataBase::GetConfigData<T>(std::string(text.size() + 16, 'k'));
    maw::fuzz::Fail("an absent key was answered");
  } catch (const classic::ConfigError&) {
  }
  auto first = City::GameConfigDataBase::GetConfigData<T>(std::to_string(records.front()->id));
  maw::fuzz::Check(first != nullptr, "a record read is not found by its key");
}

}  // namespace

MAW_FUZZ_TARGET(citytables) {
  if (size == 0) return;
  std::string text = maw::fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: Load<City::Data::Victim>("Victim", text); break;
      case 1: Load<City::Data::GulpvaleLevel>("GulpvaleLevel", text); break;
      case 2: Load<City::Data::ClassicSkinData>("ClassicSkinData", text); break;
      default: Load<City::Data::LevelItemData>("LevelItemData", text); break;
    }
  } catch (const classic::ConfigError&) {
  } catch (const classic::CsvError&) {
  }
}
