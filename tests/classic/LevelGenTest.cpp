/*
 * Holds the checked-in level content to the generator that makes it. The first test compares the
 * generated files with the assets in both directions, so a changed, missing or left-over file
 * fails. The second breaks a copy of the real source in one way at a time and looks for the
 * matching message. The last compares the source's obstacle kinds with the game's own tables, row
 * by row on the kind index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClassicFixture.h"
#include "LevelGen.h"
#include "classic/PathData.h"
#include "foundation/ConfigRecords.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using tools::levelgen::Files;

std::string Slurp(const fs::path& p) { return tools::levelgen::ReadFile(p.string()); }

TEST(LevelGen, CheckedInContentIsExactlyTheGeneratorsOutput) {
  maw::test::TempDir out;
  Files files = tools::levelgen::Generate(Slurp(MAW_LEVELGEN_SOURCE), Slurp(MAW_STAGES_SOURCE));
  // The files also go through a scratch folder, so what WriteFiles puts on disk is checked against
  // the text in memory.
  tools::levelgen::WriteFiles(files, out.path());
  fs::path assets = maw::test::AssetsPath();
  for (auto& [rel, text] : files) {
    ASSERT_TRUE(fs::exists(assets / rel)) << rel << " is not checked in: run maw-levelgen";
    EXPECT_EQ(Slurp(fs::path(out.path()) / rel), text) << rel;
    EXPECT_EQ(Slurp(assets / rel), text) << rel << " differs from the generator's output: run maw-levelgen";
  }
  for (const char* folder : {"Resources", "Bundles"}) {
    // The other direction: a file on a generated path that the generator does not produce. Paths
    // for which IsGeneratedPath is false are passed over.
    for (auto& e : fs::recursive_directory_iterator(assets / folder)) {
      if (!e.is_regular_file()) continue;
      // Forward slashes on every platform, to match the keys of the generated set.
      std::string rel = fs::relative(e.path(), assets).generic_string();
      if (tools::levelgen::IsGeneratedPath(rel)) {
        EXPECT_TRUE(files.count(rel)) << rel << " is stale";
      }
    }
  }
}

TEST(LevelGen, SourceFaultsNameWhatIsWrong) {
  // The last argument lets the source hold comments; dump() below then hands the generator plain
  // JSON without them.
  nlohmann::json good = nlohmann::json::parse(Slurp(MAW_LEVELGEN_SOURCE), nullptr, true, true);
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
  } cases[] = {
      {"unknown kind", [](nlohmann::json& j) { j["levels"][0]["counts"]["Spoon"] = 3; }, "unknown kind \"Spoon\""},
      {"eleven kinds", [](nlohmann::json& j) { j["kinds"].erase(11); }, "twelve obstacle kinds"},
      {"bad pattern", [](nlohmann::json& j) { j["levels"][1]["patterns"] = {"spiral"}; }, "patterns are"},
      {"no room", [](nlohmann::json& j) { j["levels"][0]["floor"] = 14; }, "no room for"},
      {"bad part colour", [](nlohmann::json& j) { j["kinds"][0]["parts"][0]["color"] = "Pink"; }, "\"Pink\" is not in"},
  };
  for (const Case& c : cases) {
    // Edits a fresh copy, so faults do not pile up and hide one another's messages.
    nlohmann::json j = good;
    c.edit(j);
    try {
      tools::levelgen::Generate(j.dump());
      ADD_FAILURE() << c.what << ": no error";
    } catch (const tools::levelgen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// The source's kinds match the code's kinds table, and their sizes the Obstacles table of the game.
TEST(LevelGen, SourceKindsAgreeWithTheKindsTableAndTheObstaclesTable) {
  nlohmann::json src = nlohmann::json::parse(Slurp(MAW_LEVELGEN_SOURCE), nullptr, true, true);
  ASSERT_EQ(src["kinds"].size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(src["kinds"][k]["tag"], classic::PathData::GetObstacleTagByEatArrIndex(k));
    EXPECT_EQ(src["kinds"][k]["pool"], classic::PathData::GetObstacleResNameByEatArrIndex(k));
  }
  maw::test::TestWorld world;
  // The tags and pool names above are checked even when the table is absent; only the size
  // comparison is skipped.
  if (!engine::Resources::Exists("Excels/Obstacles")) GTEST_SKIP() << "no Excels/Obstacles in the assets yet";
  classic::GameConfigDataBase::ResetCacheForTests();
  auto rows = classic::GameConfigDataBase::GetConfigDatas<classic::Obstacles>();
  ASSERT_EQ(rows.size(), 12u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(src["kinds"][k]["size"], rows[static_cast<size_t>(k)]->size) << k;
  classic::GameConfigDataBase::ResetCacheForTests();
}

}  // namespace
