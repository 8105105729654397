/*
 * Checks the generated city content in two ways: as text, against what the generator makes from
 * its JSON source, and as loaded templates and tables, against the names, counts and order the
 * match relies on. The CityGen tests need no world; they run the generator on the source as it is,
 * or on a copy with one fault put in. The CityContent tests stand on CityTest, whose SetUp
 * installs the page loader and fresh services before templates or tables are asked for. Exact
 * counts here are tied to the checked-in source, so a deliberate change there must be carried
 * over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "CityFixture.h"
#include "CityGen.h"
#include "city_foundation/PathData.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"

namespace {

namespace fs = std::filesystem;
using maw::test::CityTest;
using nlohmann::json;
using namespace City;

std::string Slurp(const fs::path& p) { return tools::levelgen::ReadFile(p.string()); }

TEST(CityGen, CheckedInContentIsExactlyTheGeneratorsOutput) {
  tools::citygen::Files files = tools::citygen::Generate(Slurp(MAW_CITYGEN_SOURCE));
  fs::path assets = maw::test::AssetsPath();
  for (auto& [rel, text] : files) {
    // Fatal, because the comparison below would otherwise read a file that is not there.
    ASSERT_TRUE(fs::exists(assets / rel)) << rel << " is not checked in: run maw-citygen";
    EXPECT_EQ(Slurp(assets / rel), text) << rel << " differs from the generator's output: run maw-citygen";
    // The limit is strict: a layout of 1,048,576 bytes already fails.
    EXPECT_LT(text.size(), 1u << 20) << rel << ": past 1 MB a layout is built by the build, not checked in";
  }
  // The other direction: the loop above cannot see a file the generator has stopped making.
  // IsGeneratedPath keeps hand-made files in the same folder out of this check.
  for (auto& e : fs::recursive_directory_iterator(assets / "Resources")) {
    // generic_string writes forward slashes on every platform, as the keys of files do; native
    // separators would make each lookup miss on Windows.
    std::string rel = fs::relative(e.path(), assets).generic_string();
    if (e.is_regular_file() && tools::citygen::IsGeneratedPath(rel)) {
      EXPECT_TRUE(files.count(rel)) << rel << " is stale";
    }
  }
}

TEST(CityGen, SourceFaultsNameWhatIsWrong) {
  // The last two arguments let parse throw on bad JSON and skip comments, so the source may hold
  // comments.
  json good = json::parse(Slurp(MAW_CITYGEN_SOURCE), nullptr, true, true);
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  } cases[] = {
      {"unknown prop", [](json& j) { j["levels"][0]["props"]["Spoon"] = 3; }, "unknown victim \"Spoon\""},
      {"house as prop", [](json& j) { j["levels"][0]["props"]["Tower"] = 3; }, "\"Tower\" is not a prop"},
      {"colour", [](json& j) { j["skins"][0]["colors"][0] = "Mauve"; }, "not in the palette"},
      {"shape", [](json& j) { j["victims"][0]["parts"][0]["shape"] = "Torus"; }, "unknown shape"},
      {"no room", [](json& j) { j["levels"][1]["props"]["BusStop"] = 2000; }, "no room for"},
      {"even grid", [](json& j) { j["levels"][0]["blocks"] = 4; }, "blocks must be odd"},
  };
  // Each case starts from a new copy, so one edit cannot hide or cause the error of the next. The
  // message is matched as a part of the error text, which leaves the generator free to add where
  // the fault is.
  for (const Case& c : cases) {
    json j = good;
    c.edit(j);
    try {
      tools::citygen::Generate(j.dump());
      // Reached only if Generate accepts the broken source. It does not end the test, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const tools::levelgen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Every named path of a template, for lookups.
bool Has(const json& node, const std::string& path) {
  // Follows the path one level per call: "Player/Rims/Rim0" looks for a child "Player", then for
  // "Rims/Rim0" below it. Without a slash, find gives npos and head is the whole path.
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  // A node without "children" counts as having none, which ends the recursion at a leaf.
  for (const json& c : node.value("children", json::array())) {
    if (c.value("name", "") != head) continue;
    // A failed search below one child does not end the loop, since a later sibling may have the
    // same name.
    if (slash == std::string::npos || Has(c, path.substr(slash + 1))) return true;
  }
  return false;
}

class CityContent : public CityTest {
 protected:
  // The one name serves both as the name inside the "prefabs" page and as the asset-tree name.
  std::shared_ptr<engine::Template> Page(const char* name) {
    return ResourceMgr::Inst().Request<engine::Template>("prefabs", name, AssetPathData::PrefabsPath, name);
  }
};

TEST_F(CityContent, ThePageTemplatesHaveEveryPartTheMatchFinds) {
  auto root = Page("CityGameRoot");
  auto player = Page("PlayerRoot");
  auto ai = Page("AIPlayer");
  auto arrow = Page("ArrowImg");
  ASSERT_TRUE(root && player && ai && arrow);
  for (auto& t : {root, player, ai, arrow}) EXPECT_NO_THROW(t->Validate()) << t->sourceName();
  for (const char* p : {"LevelRoot", "AIPlayerRoot"}) EXPECT_TRUE(Has(root->json(), p)) << p;
  // Has looks only at children, so the root's own transform is checked by the absence of its key.
  EXPECT_FALSE(root->json().contains("transform")) << "the root stands at the origin, unrotated";
  for (const char* p : {"DieCamera", "Player", "Player/Eat", "Player/EatAI", "Player/Detector", "Player/Visuals/DirectionRing/Skin",
                        "Player/Visuals/ProgressBar", "Player/Camera3D", "Player/PlayerCanvas/NameTxt", "Player/ArrowCanvas",
                        "Player/Rims/Rim0", "Player/Rims/Rim1", "Player/Rims/Rim2", "Player/Rims/Rim3"})
    EXPECT_TRUE(Has(player->json(), p)) << p;
  for (const char* p : {"Eat", "EatPlayer", "Detector", "Visuals/DirectionRing/Skin", "AICanvas/NameTxt"})
    EXPECT_TRUE(Has(ai->json(), p)) << p;
  EXPECT_TRUE(Has(arrow->json(), "Icon"));
  // Compares the whole object at index 0: the body must be the first component, and an extra key
  // would fail as well as a wrong value.
  EXPECT_EQ(ai->json()["components"][0], (json{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}));
}

TEST_F(CityContent, VictimsFallingInPassTheGroundAndRestOnTheRimWhileAIVictimsPassBoth) {
  int ground = engine::LayerMask::NameToLayer("Ground"), rim = engine::LayerMask::NameToLayer("HoleRim");
  // "Vicitm" is the spelling the layer is looked up by; changing it here alone would ask for
  // another layer.
  int vicitm = engine::LayerMask::NameToLayer("Vicitm"), ai = engine::LayerMask::NameToLayer("AIVictim");
  int hole = engine::LayerMask::NameToLayer("Hole");
  ASSERT_GE(rim, 0);
  // True means the pair is ignored and the bodies pass through each other; false means they touch.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(vicitm, ground));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(vicitm, rim));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ai, ground));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ai, rim));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(vicitm, hole)) << "the swallow triggers see them";
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(ai, hole));
}

TEST_F(CityContent, EachLevelIsAStreetGridWithItsVictimsAreasAndPaths) {
  Common& common = Common::Inst();
  ASSERT_GE(common.levelItemList.size(), 4u);
  EXPECT_GE(common.gulpvaleLevList.size(), 12u);
  EXPECT_LE(common.gulpvaleLevList.size(), 13u);
  // Ids equal row positions, so an id can be used as an index into the list and the other way
  // round.
  for (size_t i = 0; i < common.classicSkinList.size(); ++i) EXPECT_EQ(common.classicSkinList[i]->id, static_cast<int>(i));
  for (size_t level = 0; level < common.levelItemList.size(); ++level) {
    SCOPED_TRACE(level);
    auto t = engine::Resources::Load<engine::Template>("Gulpvale/Levels/CityLevel" + std::to_string(level));
    ASSERT_TRUE(t);
    const json& kids = t->json()["children"];
    EXPECT_EQ(kids[0]["name"], "PathMgr") << "the path manager comes first";
    // The pointers lead into t's JSON and are good only while t lives, which is one turn of the
    // loop.
    std::map<std::string, const json*> byName;
    for (const json& k : kids) byName[k["name"]] = &k;
    EXPECT_GE((*byName["StartPoints"])["children"].size(), 6u);
    EXPECT_GE((*byName["AIPosMgr"])["children"].size(), 4u);
    std::set<std::string> propKinds;
    for (const json& p : (*byName["Props"])["children"]) propKinds.insert(p["template"]);
    size_t houses = (*byName["Houses"])["children"].size();
    EXPECT_EQ(propKinds.size(), 8u);
    EXPECT_EQ(houses, 60u);
    // With exactly 60 houses, this asks for at least 540 props.
    EXPECT_GE((*byName["Props"])["children"].size() + houses, 600u);
    const json& paths = (*byName["Paths"])["children"];
    EXPECT_EQ(paths.size(), 24u);
    int walkers = 0;
    for (const json& p : paths) {
      walkers += p["components"][0]["charaNum"].get<int>();
      EXPECT_TRUE(Has(p, "Characters"));
      bool far = false;
      // The first child of a path holds its points. One point far enough out is sufficient for the
      // whole path.
      for (const json& pt : p["children"][0]["children"]) {
        const json& pos = pt["transform"]["position"];
        // Distance on the ground from x and z, leaving out the height in pos[1]. A point at x 3, z
        // 4 is exactly 5 away and does not count; x 4, z 4 is about 5.66 and does.
        far |= std::hypot(pos[0].get<double>(), pos[2].get<double>()) > 5;
      }
      EXPECT_TRUE(far) << "a path wholly near the origin gets no start point";
    }
    // The sum over all 24 paths of the level, not a number for each path.
    EXPECT_EQ(walkers, 80);
  }
}

TEST_F(CityContent, EachLevelIsNamedInEachLanguageAndAnEmptyColumnFallsBackToTheChineseName) {
  const Data::LevelItemData& first = *Common::Inst().levelItemList[0];
  struct Case {
    engine::SystemLanguage language;
    const char* label;
  } cases[] = {{engine::SystemLanguage::Chinese, "阳光小镇"},
               {engine::SystemLanguage::ChineseSimplified, "阳光小镇"},
               {engine::SystemLanguage::ChineseTraditional, "陽光小鎮"},
               {engine::SystemLanguage::English, "Sunny Town"},
               {engine::SystemLanguage::Japanese, "Sunny Town"}};
  for (const Case& c : cases) EXPECT_EQ(first.LableFor(c.language), c.label);
  // Only the Chinese name is filled in, so the English request has nothing of its own to return.
  Data::LevelItemData bare;
  bare.lable = "山谷市";
  EXPECT_EQ(bare.LableFor(engine::SystemLanguage::English), "山谷市");
}

TEST_F(CityContent, SkinsOnePerRowSomeSpinning) {
  int rotary = 0;
  size_t skins = Common::Inst().classicSkinList.size();
  EXPECT_GE(skins, 12u);
  for (size_t i = 0; i < skins; ++i) {
    // Skin files are numbered by table row, so a new row needs a template with the next number.
    auto t = engine::Resources::Load<engine::Template>("Gulpvale/Prefabs/Player/Skin/Skin" + std::to_string(i));
    ASSERT_TRUE(t) << i;
    rotary += t->json()["components"][0]["isRotary"].get<bool>() ? 1 : 0;
  }
  // Together the two bounds ask for at least one spinning skin and at least one still one.
  EXPECT_GT(rotary, 0);
  EXPECT_LT(rotary, static_cast<int>(skins));
}

}  // namespace
