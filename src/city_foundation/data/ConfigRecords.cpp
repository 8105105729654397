/*
 * Pairs the field names of four configuration tables with members of their record types, picks a
 * level's label by language, and reads all four tables in one go. Each Fields() builds its list on
 * the first call and returns that same list by reference afterwards. ReadEveryTable() goes through
 * GetConfigDatas, so the tables land in the cache that later lookups use.
 */
#include "city_foundation/data/ConfigRecords.h"

#include "engine/core/Application.h"

namespace City::Data {

const std::vector<ConfigField>& Victim::Fields() {
  static const std::vector<ConfigField> f = {{"id", &Victim::id},
                                             {"name", &Victim::name},
                                             {"size", &Victim::size},
                                             {"experience", &Victim::experience}};
  return f;
}

const std::vector<ConfigField>& GulpvaleLevel::Fields() {
  static const std::vector<ConfigField> f = {{"id", &GulpvaleLevel::id}, {"score", &GulpvaleLevel::score}};
  return f;
}

const std::vector<ConfigField>& ClassicSkinData::Fields() {
  static const std::vector<ConfigField> f = {{"id", &ClassicSkinData::id},
                                             {"name", &ClassicSkinData::name},
                                             {"isUnLock", &ClassicSkinData::isUnLock},
                                             {"coinPrice", &ClassicSkinData::coinPrice},
                                             {"diamonPrice", &ClassicSkinData::diamonPrice}};
  return f;
}

const std::vector<ConfigField>& LevelItemData::Fields() {
  static const std::vector<ConfigField> f = {{"id", &LevelItemData::id},
                                             {"lable", &LevelItemData::lable},
                                             {"isUnLock", &LevelItemData::isUnLock},
                                             {"coinPrice", &LevelItemData::coinPrice},
                                             {"diamonPrice", &LevelItemData::diamonPrice},
                                             {"lableTraditional", &LevelItemData::lableTraditional},
                                             {"lableEnglish", &LevelItemData::lableEnglish}};
  return f;
}

const std::string& LevelItemData::LableFor(engine::SystemLanguage language) const {
  // Starts at English, so a language without a branch below keeps it.
  const std::string* text = &lableEnglish;
  if (language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified)
    text = &lable;
  else if (language == engine::SystemLanguage::ChineseTraditional)
    text = &lableTraditional;
  // An empty lableTraditional falls back to lable, not to lableEnglish; with lable empty too, the
  // result is empty. The reference points into this record, so it must not outlive it.
  return text->empty() ? lable : *text;
}

void ReadEveryTable() {
  // The returned lists are dropped, as the call is made for the cache it fills. With no fileName
  // given, GetConfigDatas looks a table up by class name, not by getFilePath().
  GameConfigDataBase::GetConfigDatas<Victim>();
  GameConfigDataBase::GetConfigDatas<GulpvaleLevel>();
  GameConfigDataBase::GetConfigDatas<ClassicSkinData>();
  GameConfigDataBase::GetConfigDatas<LevelItemData>();
}

}  // namespace City::Data
