/*
 * Turns the city source text into a set of files held in memory, keyed by path. Generate parses
 * the source, then adds the CSV tables, the templates for victims, skins and levels, and last the
 * materials. The materials come last because they are chosen by searching the text of the files
 * made so far. An entry's position in its source list is its id in the tables and the index given
 * to its template, so reordering a list renumbers both.
 */
#include "CityGen.h"

#include <set>

#include "CityLayout.h"
#include "CityModels.h"
#include "JsonText.h"

namespace tools::citygen {

namespace {

const char* kRoot = "Resources/";

// Cells are joined with commas, and each row ends with a newline. A cell holding a comma, quote or
// newline is wrapped in quotes with inner quotes doubled: a "b" becomes "a ""b""".
std::string Csv(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      bool quote = row[i].find_first_of(",\"\n") != std::string::npos;
      std::string cell = row[i];
      if (quote) {
        std::string q = "\"";
        for (char c : cell) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        cell = q + "\"";
      }
      out += (i ? "," : "") + cell;
    }
    out += "\n";
  }
  return out;
}

const char* Bool(bool b) { return b ? "True" : "False"; }

// Each table opens with two heading rows, the column names and then Chinese captions, so data
// starts on the third row with id 0. Cells are placed by position and must follow the order of the
// headings.
void Tables(const CitySource& s, Files& files) {
  std::vector<std::vector<std::string>> victims = {{"id", "name", "size", "experience"}, {"编号", "名称", "大小等级", "经验"}};
  for (size_t i = 0; i < s.victims.size(); ++i)
    victims.push_back({std::to_string(i), s.victims[i].name, std::to_string(s.victims[i].size),
                       std::to_string(s.victims[i].experience)});
  std::vector<std::vector<std::string>> levels = {{"id", "score"}, {"等级", "升到下一级所需分数"}};
  for (size_t i = 0; i < s.sizeLevels.size(); ++i) levels.push_back({std::to_string(i), std::to_string(s.sizeLevels[i])});
  std::vector<std::vector<std::string>> skins = {{"id", "name", "isUnLock", "coinPrice", "diamonPrice"},
                                                 {"编号", "名称", "默认解锁", "金币价格", "钻石价格"}};
  for (size_t i = 0; i < s.skins.size(); ++i)
    skins.push_back({std::to_string(i), s.skins[i].name, Bool(s.skins[i].isUnLock), std::to_string(s.skins[i].coinPrice),
                     std::to_string(s.skins[i].diamonPrice)});
  std::vector<std::vector<std::string>> items = {
      {"id", "lable", "isUnLock", "coinPrice", "diamonPrice", "lableTraditional", "lableEnglish"},
      {"编号", "名称", "默认解锁", "金币价格", "钻石价格", "名称（繁体）", "名称（英文）"}};
  for (size_t i = 0; i < s.levels.size(); ++i) {
    const Level& l = s.levels[i];
    items.push_back({std::to_string(i), l.lable, Bool(l.isUnLock), std::to_string(l.coinPrice),
                     std::to_string(l.diamonPrice), l.lableTraditional, l.lableEnglish});
  }
  std::string folder = std::string(kRoot) + "Gulpvale/Excels/";
  files[folder + "Victim.csv"] = Csv(victims);
  files[folder + "GulpvaleLevel.csv"] = Csv(levels);
  files[folder + "ClassicSkinData.csv"] = Csv(skins);
  files[folder + "LevelItemData.csv"] = Csv(items);
}

// `path` is relative to the resources folder and has no extension; both are added here.
void Template(Files& files, const std::string& path, const ojson& t) {
  files[kRoot + path + ".prefab.json"] = levelgen::ToText(t);
}

// Every palette entry that a generated file names, from the files' text.
void Materials(const CitySource& s, Files& files) {
  // Names are gathered first and files added afterwards, so the map does not change while it is
  // being searched. The search includes the quotes round the path, so a color named Park is not
  // taken as used because ParkDark is. A palette entry that no file names gets no material.
  std::set<std::string> used;
  for (const auto& [path, text] : files)
    for (const auto& [name, hex] : s.palette)
      if (text.find("\"" + MaterialPath(name) + "\"") != std::string::npos) used.insert(name);
  for (const auto& [name, hex] : s.palette)
    if (used.count(name)) files[kRoot + MaterialPath(name) + ".mat.json"] = levelgen::ToText(MaterialFile(hex));
}

}  // namespace

Files Generate(const std::string& sourceText) {
  CitySource s = ParseCitySource(sourceText);
  Files files;
  Tables(s, files);
  for (size_t i = 0; i < s.victims.size(); ++i) {
    const VictimKind& v = s.victims[i];
    // A kind without variants gets one template with an empty variant name. A kind with variants
    // gets one for each and no plain one.
    if (v.variants.empty()) {
      Template(files, VictimTemplatePath(v, ""), VictimTemplate(v, static_cast<int>(i), nullptr));
    } else {
      for (const Variant& var : v.variants)
        Template(files, VictimTemplatePath(v, var.name), VictimTemplate(v, static_cast<int>(i), &var));
    }
  }
  for (size_t i = 0; i < s.skins.size(); ++i)
    Template(files, "Gulpvale/Prefabs/Player/Skin/Skin" + std::to_string(i), SkinTemplate(s.skins[i], static_cast<int>(i)));
  for (size_t i = 0; i < s.levels.size(); ++i)
    Template(files, "Gulpvale/Levels/CityLevel" + std::to_string(i), LevelTemplate(s, s.levels[i], static_cast<int>(i)));
  // Has to stay after the last Template call: a color named only by a file added later would get
  // no material.
  Materials(s, files);
  return files;
}

// The test is on the start of the path, with the resources folder included. In the materials
// folder just the names starting with City_ count, so others there are not claimed. A new output
// folder needs its prefix here, or its files will not be recognised as generated.
bool IsGeneratedPath(const std::string& rel) {
  for (const char* prefix : {"Resources/Gulpvale/Excels/", "Resources/Gulpvale/Materials/City_", "Resources/Gulpvale/Levels/",
                             "Resources/Gulpvale/Prefabs/Victims/", "Resources/Gulpvale/Prefabs/Houses/",
                             "Resources/Gulpvale/Prefabs/Walkers/", "Resources/Gulpvale/Prefabs/Player/Skin/"})
    if (rel.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace tools::citygen
