/*
 * Ties the field names of each config record to its data members, and requests all six tables in
 * one call. Each Fields() builds its list on the first call and returns that same list afterwards,
 * so callers may keep the reference.
 */
#include "foundation/ConfigRecords.h"

namespace classic {

const std::vector<ConfigField>& HoleLevel::Fields() {
  static const std::vector<ConfigField> fields{
      {"id", &HoleLevel::id},
      {"score", &HoleLevel::score},
  };
  return fields;
}

const std::vector<ConfigField>& HoleSkin::Fields() {
  static const std::vector<ConfigField> fields{
      {"id", &HoleSkin::id},
      {"name", &HoleSkin::name},
      {"type", &HoleSkin::type},
      {"is_unlock", &HoleSkin::is_unlock},
      {"unlock_type", &HoleSkin::unlock_type},
      {"unlock_price", &HoleSkin::unlock_price},
  };
  return fields;
}

// Each language is a separate field, so a new one needs both a member in the record and an entry
// here.
const std::vector<ConfigField>& LanguageConfig::Fields() {
  static const std::vector<ConfigField> fields{
      {"key", &LanguageConfig::key},
      {"Unspecified", &LanguageConfig::Unspecified},
      {"ChineseSimplified", &LanguageConfig::ChineseSimplified},
      {"ChineseTraditional", &LanguageConfig::ChineseTraditional},
      {"English", &LanguageConfig::English},
  };
  return fields;
}

const std::vector<ConfigField>& Levels::Fields() {
  static const std::vector<ConfigField> fields{
      {"id", &Levels::id},
      {"experience", &Levels::experience},
  };
  return fields;
}

// The names are plain text that the compiler does not check against the members beside them;
// renaming a member leaves its field name as it was.
const std::vector<ConfigField>& Obstacles::Fields() {
  static const std::vector<ConfigField> fields{
      {"id", &Obstacles::id},
      {"name", &Obstacles::name},
      {"size", &Obstacles::size},
      {"experience", &Obstacles::experience},
  };
  return fields;
}

const std::vector<ConfigField>& PropLevel::Fields() {
  static const std::vector<ConfigField> fields{
      {"id", &PropLevel::id},
      {"price", &PropLevel::price},
      {"introduce", &PropLevel::introduce},
  };
  return fields;
}

// The results are dropped because the calls matter only for filling the cache. An exception ends
// the run at once: if HoleSkin throws, LanguageConfig and the tables after it are not requested.
void ReadEveryTable() {
  GameConfigDataBase::GetConfigDatas<HoleLevel>();
  GameConfigDataBase::GetConfigDatas<HoleSkin>();
  GameConfigDataBase::GetConfigDatas<LanguageConfig>();
  GameConfigDataBase::GetConfigDatas<Levels>();
  GameConfigDataBase::GetConfigDatas<Obstacles>();
  GameConfigDataBase::GetConfigDatas<PropLevel>();
}

}  // namespace classic
