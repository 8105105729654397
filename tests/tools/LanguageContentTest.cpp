// The game's words in its three languages, as the content holds them: the classic and City text tables, the
// City level names, the texts templates carry per language (LanguageText) and the words drawn into images.
// Traditional Chinese must be what a real converter makes of it (opencc's s2twp leaves it unchanged), Simplified
// Chinese must hold no Traditional forms (t2s leaves it unchanged; the holes' names are the game's own and stay
// as written), and English must hold no Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/TextMeasurer.h"
#include "foundation/CsvReaderByString.h"
#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Word {
  std::string where, text;
};
enum Lang { Simplified, Traditional, English };
using Words = std::map<Lang, std::vector<Word>>;

fs::path Source(const std::string& rel) { return fs::path(MAW_SOURCE_DIR) / rel; }

// A table's columns for the three languages, rows after the header and its description row; a row with a
// text in one of them has one in all three. Rows whose key starts with ownNames hold the game's own names in
// their Simplified column, which is not checked.
void FromTable(const std::string& rel, const char* const columns[3], Words& out, const std::string& ownNames = "") {
  classic::CsvReaderByString csv(maw::test::ReadFile(Source(rel).string()));
  const auto& rows = csv.rows();
  ASSERT_GE(rows.size(), 2u) << rel;
  size_t cols[3];
  for (int lang = 0; lang < 3; ++lang) {
    auto at = std::find(rows[0].begin(), rows[0].end(), columns[lang]);
    ASSERT_NE(at, rows[0].end()) << rel << " lacks the column " << columns[lang];
    cols[lang] = static_cast<size_t>(at - rows[0].begin());
  }
  for (size_t r = 2; r < rows.size(); ++r) {
    const std::string& key = rows[r][0];
    bool own = !ownNames.empty() && key.rfind(ownNames, 0) == 0;
    int written = 0;
    for (int lang = 0; lang < 3; ++lang) {
      const std::string text = cols[lang] < rows[r].size() ? rows[r][cols[lang]] : std::string();
      written += !text.empty();
      if (!text.empty() && !(own && lang == Simplified))
        out[static_cast<Lang>(lang)].push_back({rel + " " + key, text});
    }
    EXPECT_TRUE(written == 0 || written == 3) << rel << " " << key << " lacks a language";
  }
}

void FromTemplate(const json& node, const std::string& where, Words& out) {
  if (node.is_object()) {
    if (node.value("type", "") == "LanguageText") {
      out[Simplified].push_back({where, node.value("ChineseSimplified", "")});
      out[Traditional].push_back({where, node.value("ChineseTraditional", "")});
      out[English].push_back({where, node.value("English", "")});
    }
    for (const auto& [k, v] : node.items()) FromTemplate(v, where, out);
  } else if (node.is_array()) {
    for (const auto& v : node) FromTemplate(v, where, out);
  }
}

// Images with words: an entry per language ("lang" CN, TW or EN) of an image's argument list.
void FromSprites(const fs::path& file, Words& out) {
  json src = json::parse(maw::test::ReadFile(file.string()));
  const std::map<std::string, Lang> langs = {{"CN", Simplified}, {"TW", Traditional}, {"EN", English}};
  for (const json& image : src.value("images", json::array())) {
    json each = image.value("each", json::array());
    if (each.is_string()) each = src["lists"].value(each.get<std::string>().substr(1), json::array());
    for (const json& e : each) {
      if (!e.contains("lang") || !e.contains("text")) continue;
      auto lang = langs.find(e["lang"].get<std::string>());
      if (lang != langs.end()) out[lang->second].push_back({file.filename().string() + " " + image.value("out", ""),
                                                            e["text"].get<std::string>()});
    }
  }
}

Words AllWords() {
  Words out;
  const char* const tables[3] = {"ChineseSimplified", "ChineseTraditional", "English"};
  FromTable("assets/Resources/Excels/LanguageConfig.csv", tables, out);
  FromTable("assets/Resources/Gulpvale/UI/Texts/CityLabel.csv", tables, out, "Name/");
  const char* const levels[3] = {"lable", "lableTraditional", "lableEnglish"};
  FromTable("assets/Resources/Gulpvale/Excels/LevelItemData.csv", levels, out);
  for (const auto& e : fs::recursive_directory_iterator(Source("assets"))) {
    std::string name = e.path().filename().string();
    if (name.size() > 12 && name.substr(name.size() - 12) == ".prefab.json")
      FromTemplate(json::parse(maw::test::ReadFile(e.path().string())), fs::relative(e.path(), Source("")).string(), out);
  }
  for (const auto& e : fs::directory_iterator(Source("tools/mediagen")))
    if (e.path().string().find(".sprites.json") != std::string::npos) FromSprites(e.path(), out);
  return out;
}

// The words opencc changes with the configuration, each as "<where>: <text> -> <converted>".
std::vector<std::string> Converted(const std::vector<Word>& words, const std::string& config) {
  maw::test::TempDir dir;
  {
    std::ofstream in(dir.File("in.txt"), std::ios::binary);
    for (const Word& w : words) in << w.text << "\n";
  }
  auto run = maw::test::RunCommand("opencc -c " + config + " -i " + dir.File("in.txt") + " -o " + dir.File("out.txt") +
                                   " 2>&1");
  if (run.code != 0) return {"opencc -c " + config + " failed (scripts/install-deps installs opencc): " + run.output};
  std::ifstream out(dir.File("out.txt"), std::ios::binary);
  std::vector<std::string> changed;
  std::string line;
  for (const Word& w : words) {
    if (!std::getline(out, line)) line.clear();
    if (line != w.text) changed.push_back(w.where + ": " + w.text + " -> " + line);
  }
  return changed;
}

bool HasChinese(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = engine::NextCodepoint(s, i);
    if ((cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF))
      return true;
  }
  return false;
}

TEST(LanguageContent, EachLanguageIsWrittenInItsOwnScript) {
  Words words = AllWords();
  // Every source is read: a reader that finds nothing would pass everything.
  for (Lang lang : {Simplified, Traditional, English}) EXPECT_GT(words[lang].size(), 50u) << lang;
  for (const std::string& c : Converted(words[Traditional], "s2twp")) ADD_FAILURE() << "not Traditional: " << c;
  for (const std::string& c : Converted(words[Simplified], "t2s")) ADD_FAILURE() << "not Simplified: " << c;
  for (const Word& w : words[English]) EXPECT_FALSE(HasChinese(w.text)) << w.where << ": " << w.text;
  // A template's text per language has all three.
  for (Lang lang : {Simplified, Traditional, English})
    for (const Word& w : words[lang]) EXPECT_FALSE(w.text.empty()) << w.where << " lacks a language";
}

// Chinese drawn straight into a picture would show in every language alike: such words belong in a template's
// per-language text or in an image's per-language argument list.
void ChineseLayers(const json& node, const std::string& where, std::vector<std::string>& found) {
  if (node.is_object()) {
    if (node.value("shape", "") == "text" && HasChinese(node.value("text", "")))
      found.push_back(where + ": " + node.value("text", ""));
    for (const auto& [k, v] : node.items()) ChineseLayers(v, where, found);
  } else if (node.is_array()) {
    for (const auto& v : node) ChineseLayers(v, where, found);
  }
}

TEST(LanguageContent, NoPictureHasChineseDrawnIntoItForEveryLanguage) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(Source("tools/mediagen")))
    if (e.path().string().find(".sprites.json") != std::string::npos)
      ChineseLayers(json::parse(maw::test::ReadFile(e.path().string())), e.path().filename().string(), found);
  for (const std::string& f : found) ADD_FAILURE() << "words of one language in a picture: " << f;
}

}  // namespace
