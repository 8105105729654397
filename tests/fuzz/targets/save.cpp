// The classic save record read from any stored text: a record, or the documented parse errors. What the
// record writes back always reads again.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "foundation/SaveData.h"

MAW_FUZZ_TARGET(save) {
  classic::SaveData record;
  try {
    record = classic::SaveData::BeJson(maw::fuzz::Text(data, size));
  } catch (const nlohmann::json::parse_error&) {
    return;
  } catch (const std::invalid_argument&) {
    return;
  }
  std::string written = classic::SaveData::GetJson(record);
  classic::SaveData again = classic::SaveData::BeJson(written);
  maw::fuzz::Check(classic::SaveData::GetJson(again) == written, "a written record reads back differently");
}
