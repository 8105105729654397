/*
 * Turns the City save record into a JSON object and back, and fills in a new player's values.
 * ForEachField() drives both directions, so writer and reader share one set of keys, while the
 * overloads of ValueText() and ReadValue() handle each field by its type. The default unlock lists
 * are built from the skin and level rows that Common holds at the time of the call.
 */
#include "city_foundation/data/SaveData.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "city_foundation/Common.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Log.h"
#include "foundation/SaveData.h"

namespace City {

namespace {

// Visits every field in stored order: f(key, field).
template <class Record, class F>
void ForEachField(Record& r, F&& f) {
  // These keys are the stored format: after a rename, older records read that field as zero. A
  // field left out here is neither saved nor loaded.
  f("coin", r.coin);
  f("diamond", r.diamond);
  f("SizeLevel", r.SizeLevel);
  f("PowerLevel", r.PowerLevel);
  f("GameOverScore", r.GameOverScore);
  f("BigBoxValue", r.BigBoxValue);
  f("levelIndex", r.levelIndex);
  f("skinIndex", r.skinIndex);
  f("signInIndex", r.signInIndex);
  f("levelIsUnLockArr", r.levelIsUnLockArr);
  f("skinLockArr", r.skinLockArr);
  f("musicIsOpen", r.musicIsOpen);
  f("soundIsOpen", r.soundIsOpen);
  f("shakeIsOpen", r.shakeIsOpen);
  f("preSignInDay", r.preSignInDay);
}

std::string ValueText(int v) { return std::to_string(v); }
std::string ValueText(bool v) { return v ? "true" : "false"; }
std::string ValueText(float v) { return classic::FormatFloatGeneral(v); }
std::string ValueText(const std::string& v) {
  // dump() adds the quotes and escapes. The replace handler swaps invalid UTF-8 for a replacement
  // character, where the default one would throw and stop the save.
  return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads one value; false when it has another type (the field keeps its zero value).
bool ReadValue(const nlohmann::json& j, int& v) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // A whole number in decimal form passes, so 5.0 reads as 5, while 5.5 and 3000000000 are
  // refused. The range test must precede the cast, which is undefined for a double that int cannot
  // hold.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
  v = static_cast<int>(d);
  return true;
}
bool ReadValue(const nlohmann::json& j, float& v) {
  if (!j.is_number()) return false;
  v = j.get<float>();
  return true;
}
bool ReadValue(const nlohmann::json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool ReadValue(const nlohmann::json& j, std::string& v) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}

template <class Row>
std::string DefaultFlags(const std::vector<std::shared_ptr<const Row>>& rows) {
  std::vector<bool> flags;
  for (const auto& row : rows) flags.push_back(row->isUnLock);
  // The first row is open whatever its column says: false, true, false gives "True,True,False".
  // The test protects a table without rows.
  if (!flags.empty()) flags[0] = true;
  return GameDataMgr::BoolArrToStr(flags);
}

}  // namespace

void SaveData::SetDefult() {
  *this = SaveData();
  // Differs from the 0 that a stored record lacking this key reads as.
  signInIndex = -1;
  levelIsUnLockArr = GetDefultLevelIsUnLockArr();
  skinLockArr = GetDefultSkinIsUnLockArr();
  musicIsOpen = true;
  soundIsOpen = true;
  shakeIsOpen = true;
  // While the clock is past this date, GetIsCanSignIn() lets a new player claim at once.
  preSignInDay = kDefaultSignInDay;
}

std::string SaveData::GetDefultSkinIsUnLockArr() { return DefaultFlags(Common::Inst().classicSkinList); }
std::string SaveData::GetDefultLevelIsUnLockArr() { return DefaultFlags(Common::Inst().levelItemList); }

std::string SaveData::GetJson(const SaveData& record) {
  std::string out = "{";
  ForEachField(record, [&out](const char* key, const auto& value) {
    // The text starts as the brace alone, so a length above 1 means that a field came before.
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += ValueText(value);
  });
  return out + "}";
}

SaveData SaveData::BeJson(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::invalid_argument("the City save record is not a JSON object");
  SaveData record;
  ForEachField(record, [&j](const char* key, auto& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!ReadValue(*it, field))
      engine::Debug::LogWarning(std::string("City SaveData: \"") + key + "\" has a value of another type: " + it->dump());
  });
  return record;
}

}  // namespace City
