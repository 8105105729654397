// The City save record read from any stored text: a record, or the documented parse errors. What the record
// writes back always reads again.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "city_foundation/data/SaveData.h"

MAW_FUZZ_TARGET(citysave) {
  City::SaveData record;
  try {
    record = City::SaveData::BeJson(maw::fuzz::Text(data, size));
  } catch (const nlohmann::json::parse_error&) {
    return;
  } catch (const nlohmann::json::out_of_range&) {
    // A number no type holds ends as the parser's own range error here (its loader catches every error).
    return;
  } catch (const std::invalid_argument&) {
    return;
  }
  std::string written = City::SaveData::GetJson(record);
  City::SaveData again = City::SaveData::BeJson(written);
  maw::fuzz::Check(City::SaveData::GetJson(again) == written, "a written City record reads back differently");
}
