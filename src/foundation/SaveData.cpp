/*
 * Turns a save record into one line of JSON and back, and repairs values that are out of range.
 * The kFields table drives both directions: GetJson() visits each entry with a Writer, BeJson()
 * with a Reader, so a field without an entry is neither stored nor read. BeJson() checks only
 * types, not ranges, so a caller that wants playable values runs Correct() on the result. Warnings
 * from reading and repairing go through ShellLogWarning().
 */
#include "foundation/SaveData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "foundation/ShellLog.h"

namespace classic {
namespace {

using Slot = std::variant<int SaveData::*, bool SaveData::*, float SaveData::*, std::optional<std::string> SaveData::*>;

// Ties a stored key to its field. The pointer-to-member type held in slot picks the Writer or
// Reader overload, so a field of a new type needs a new Slot alternative and an overload in both
// visitors.
struct SaveField {
  const char* name;
  Slot slot;
};

// Declaration order is the stored key order.
const SaveField kFields[] = {
    {"DateVersions", &SaveData::DateVersions},
    {"IsNewPlayer", &SaveData::IsNewPlayer},
    {"Coin", &SaveData::Coin},
    {"Diamond", &SaveData::Diamond},
    {"TimerLevel", &SaveData::TimerLevel},
    {"SizeLevel", &SaveData::SizeLevel},
    {"PowerLevel", &SaveData::PowerLevel},
    {"GameOverScore", &SaveData::GameOverScore},
    {"BigBoxValue", &SaveData::BigBoxValue},
    {"OutLevel", &SaveData::OutLevel},
    {"CurLevel", &SaveData::CurLevel},
    {"holeIndex", &SaveData::holeIndex},
    {"holeLockArr", &SaveData::holeLockArr},
    {"isMusic", &SaveData::isMusic},
    {"isSound", &SaveData::isSound},
    {"isShake", &SaveData::isShake},
    {"TurntableDay", &SaveData::TurntableDay},
    {"NoVideoNum", &SaveData::NoVideoNum},
    {"OutTurntableNum", &SaveData::OutTurntableNum},
    {"CurBoss", &SaveData::CurBoss},
    {"CurLevelModel", &SaveData::CurLevelModel},
    {"PreLevelModel", &SaveData::PreLevelModel},
    {"cityTipIndex", &SaveData::cityTipIndex},
    {"gameOverCount", &SaveData::gameOverCount},
    {"preFinishTipDay", &SaveData::preFinishTipDay},
    {"isClickTip", &SaveData::isClickTip},
};

// Quotes and escapes the text through the JSON library. The replace handler puts a replacement
// character in place of invalid UTF-8, where the default handler would throw and the record could
// not be written.
std::string JsonText(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Gives the JSON text of one field. An absent string becomes null, which BeJson() skips, so it
// reads back as absent and not as an empty string.
struct Writer {
  const SaveData& data;
  std::string operator()(int SaveData::*m) const { return std::to_string(data.*m); }
  std::string operator()(bool SaveData::*m) const { return data.*m ? "true" : "false"; }
  std::string operator()(float SaveData::*m) const { return FormatFloatGeneral(data.*m); }
  std::string operator()(std::optional<std::string> SaveData::*m) const {
    return data.*m ? JsonText(*(data.*m)) : "null";
  }
};

// Reads one value into its field; false when the value has another type (the field keeps its zero value).
struct Reader {
  SaveData& data;
  const nlohmann::json& value;
  bool operator()(int SaveData::*m) const {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // Whole numbers written as floats are accepted: 3.0 reads as 3, while 3.5 counts as a value of
    // another type.
    if (value.is_number_float() && (d != std::floor(d))) return false;
    // Must come before the casts, since converting a double outside the range of int is undefined.
    // 2147483648 is refused here and the field stays 0.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    data.*m = value.is_number_float() ? static_cast<int>(d) : static_cast<int>(value.get<int64_t>());
    return true;
  }
  bool operator()(bool SaveData::*m) const {
    if (!value.is_boolean()) return false;
    data.*m = value.get<bool>();
    return true;
  }
  bool operator()(float SaveData::*m) const {
    if (!value.is_number()) return false;
    data.*m = value.get<float>();
    return true;
  }
  bool operator()(std::optional<std::string> SaveData::*m) const {
    if (!value.is_string()) return false;
    data.*m = value.get<std::string>();
    return true;
  }
};

}  // namespace

// Starts from a zero record, so fields not set below drop their old values: coins and levels
// return to 0 and holeLockArr is absent again.
void SaveData::SetDefult() {
  *this = SaveData();
  DateVersions = 1;
  IsNewPlayer = true;
  isMusic = true;
  isSound = true;
  isShake = true;
  TurntableDay = "03/29/2022 15:57:12";
  CurLevelModel = 0;  // LevelModel::Track
  PreLevelModel = 0;  // LevelModel::Track
  preFinishTipDay = "2022/03/29 15:57:12";
}

// Both bounds are allowed values. With 0 to 100, a stored -5 becomes 0, 250 becomes 100, and 100
// stays without a warning. lo must not exceed hi.
bool ClampSaved(int& value, int lo, int hi, const char* owner, const char* field) {
  if (value >= lo && value <= hi) return false;
  int fixed = value < lo ? lo : hi;
  ShellLogWarning(std::string(owner) + ": the saved \"" + field + "\" " + std::to_string(value) + " is out of range (" +
                  std::to_string(lo) + " to " + std::to_string(hi) + "); " + std::to_string(fixed) + " is used");
  value = fixed;
  return true;
}

// Works in place and does not store the result; the return value tells the caller that the record
// now differs from what was read.
bool SaveData::Correct() {
  struct Range {
    const char* name;
    int SaveData::*field;
  };
  // Coins and diamonds are added to by payouts, the levels and counters one at a time.
  static const Range kCounts[] = {
      {"Coin", &SaveData::Coin},           {"Diamond", &SaveData::Diamond},
      {"TimerLevel", &SaveData::TimerLevel}, {"SizeLevel", &SaveData::SizeLevel},
      {"PowerLevel", &SaveData::PowerLevel}, {"OutLevel", &SaveData::OutLevel},
      {"CurBoss", &SaveData::CurBoss},       {"cityTipIndex", &SaveData::cityTipIndex},
      {"gameOverCount", &SaveData::gameOverCount},
  };
  bool changed = false;
  // The |= form calls ClampSaved() for every entry even after one has changed. With || the later
  // fields would be left unchecked.
  for (const Range& r : kCounts) changed |= ClampSaved(this->*r.field, 0, kMaxSavedCount, "GameLocalMgr", r.name);
  // A model that is neither Track nor Boss would end every run without a finishing stage: the over stage, as
  // for a new player; the results screen then follows the same model.
  for (int SaveData::*model : {&SaveData::CurLevelModel, &SaveData::PreLevelModel}) {
    // An unknown model falls back to 0 rather than to the nearest bound: 7 becomes 0 (Track),
    // where clamping would have given 1 (Boss).
    if (this->*model == 0 || this->*model == 1) continue;
    const char* name = model == &SaveData::CurLevelModel ? "CurLevelModel" : "PreLevelModel";
    ShellLogWarning(std::string("GameLocalMgr: the saved \"") + name + "\" " + std::to_string(this->*model) +
                    " is no level model (0 Track, 1 Boss); 0 (Track) is used");
    this->*model = 0;
    changed = true;
  }
  return changed;
}

std::string SaveData::GetJson(const SaveData& data) {
  std::string out = "{";
  for (const SaveField& f : kFields) {
    // Only the opening brace is there before the first field, so the first one gets no comma and
    // the rest do.
    if (out.size() > 1) out += ',';
    out += '"';
    out += f.name;
    out += "\":";
    out += std::visit(Writer{data}, f.slot);
  }
  return out + "}";
}

// Fills a fresh record field by field, so one value of a wrong type costs only its own field.
// Syntax errors pass through from the parser unchanged.
SaveData SaveData::BeJson(const std::string& text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    // A number no type holds: the parser reports it apart from its syntax errors.
    throw std::invalid_argument(std::string("save record has a number out of range: ") + e.what());
  }
  if (!j.is_object()) throw std::invalid_argument("save record is not a JSON object");
  SaveData data;
  for (const SaveField& f : kFields) {
    auto it = j.find(f.name);
    // A null is treated as a missing key, so it leaves the zero value without the warning that a
    // wrong type gets.
    if (it == j.end() || it->is_null()) continue;
    if (!std::visit(Reader{data, *it}, f.slot))
      ShellLogWarning(std::string("SaveData: \"") + f.name + "\" has a value of another type: " + it->dump());
  }
  return data;
}

// Rounds once to seven digits in scientific form, then lays those digits out as plain or exponent
// notation. Negative zero is also written as 0.
std::string FormatFloatGeneral(float value) {
  if (!std::isfinite(value) || value == 0.0f) return "0";
  // Seven significant digits, correctly rounded: "d.dddddde+XX".
  char buf[32];
  // Formats the absolute value so that the digits sit at fixed places in buf; the sign is put back
  // when out is started.
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(value)));
  std::string digits;
  digits += buf[0];
  // Takes the six digits after the decimal point. 12.5 prints as 1.250000e+01, which gives 1250000
  // here and 125 once the zeros are trimmed.
  digits.append(buf + 2, 6);
  // Position 9 is just after the "e", so the sign is read along with the number: "+01" gives 1 and
  // "-05" gives -5.
  int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  // Plain notation covers exponents -4 to 6: 0.0001 stays plain, 0.00001 becomes 1E-05.
  if (exponent > -5 && exponent < 7) {
    if (exponent < 0) {
      // 0.05 has digits 5 and exponent -2, so one zero goes between the point and the digits.
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
      size_t whole = static_cast<size_t>(exponent) + 1;
      // Too few digits for the whole part means trimmed zeros must come back: 1000 has digits 1
      // and whole 4, so three zeros are added. 12.5 has whole 2 and is split into 12 and 5.
      if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char exp[16];
  // The exponent has a sign and at least two digits, so 7 is written E+07.
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

}  // namespace classic
