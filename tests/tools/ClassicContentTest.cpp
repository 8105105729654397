// The classic tables, localization and images as the game reads them: every table loads through the config
// loader with its tuning in shape, and every image a table or the localization names exists where it is looked up.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"
#include "foundation/ConfigRecords.h"
#include "foundation/GameConfigDataBase.h"
#include "support/TestWorld.h"

namespace {

using classic::GameConfigDataBase;

// Tables come from the static config loader and images from the ui bundle. The world, the engine's
// test double for a running game, lives as long as one test, and the bundle is opened only by
// tests that ask for a page image.
class ClassicContent : public ::testing::Test {
 protected:
  void SetUp() override { GameConfigDataBase::ResetCacheForTests(); }
  void TearDown() override {
    // The cache is static and outlives the fixture, so it is reset on both sides of a test: no
    // rows carry over in either direction, even when an ASSERT ended the test early.
    GameConfigDataBase::ResetCacheForTests();
    if (ui_) ui_->Unload(false);
  }

  template <class T>
  std::vector<std::shared_ptr<const T>> Table() {
    return GameConfigDataBase::GetConfigDatas<T>();
  }

  // Opens the bundle on first use and keeps it for the rest of the test. It returns a reference,
  // so a gtest ASSERT cannot be used here; the throw ends the test as a failure instead.
  engine::AssetBundle& UiPage() {
    if (!ui_) ui_ = engine::AssetBundle::LoadFromFile(world_.engine().config().streamingAssetsDir + "/ui");
    if (!ui_) throw std::runtime_error("the ui page is not packed");
    return *ui_;
  }
  bool PageSprite(const std::string& name) { return UiPage().LoadAsset<engine::Sprite>(name) != nullptr; }

  maw::test::TestWorld world_;
  // Declared after world_, so it is released first, while the engine still exists.
  std::shared_ptr<engine::AssetBundle> ui_;
};

// Compares neighbours within the half-open range from..to; equal values fail too. It does no
// bounds check, so callers assert the row count before passing a fixed range.
template <class T, class F>
void ExpectRising(const std::vector<std::shared_ptr<const T>>& rows, size_t from, size_t to, F value,
                  const char* what) {
  for (size_t i = from + 1; i < to; ++i)
    EXPECT_GT(value(*rows[i]), value(*rows[i - 1])) << what << " at position " << i;
}

TEST_F(ClassicContent, TablesLoadWithTheirTuningInShape) {
  auto holes = Table<classic::HoleLevel>();
  ASSERT_GE(holes.size(), 12u) << "thresholds for sizes up to 12";
  EXPECT_EQ(holes[0]->score, 0);
  ExpectRising(
      holes, 0, holes.size(), [](auto& r) { return r.score; }, "HoleLevel score");

  auto levels = Table<classic::Levels>();
  ASSERT_GE(levels.size(), 40u);
  ExpectRising(
      levels, 0, levels.size(), [](auto& r) { return r.experience; }, "Levels experience");

  auto obstacles = Table<classic::Obstacles>();
  ASSERT_EQ(obstacles.size(), 12u);
  const int sizes[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8};
  for (size_t k = 0; k < 12; ++k) EXPECT_EQ(obstacles[k]->size, sizes[k]) << "kind " << k;
  ExpectRising(
      obstacles, 0, 12, [](auto& r) { return r.experience; }, "Obstacles experience");

  auto props = Table<classic::PropLevel>();
  ASSERT_EQ(props.size(), 27u);
  // Rows 0-8, 9-17 and 18-26 each rise on their own. Rows 8 and 9 are never compared, so a group
  // may start cheaper than the one before it ended.
  for (size_t group = 0; group < 3; ++group)
    ExpectRising(
        props, group * 9, group * 9 + 9, [](auto& r) { return r.price; }, "PropLevel price");
  EXPECT_GT(props[0]->price, 0);

  auto skins = Table<classic::HoleSkin>();
  ASSERT_GE(skins.size(), 18u);
  // Integer division gives rows 0-5 type 0, rows 6-11 type 1 and rows 12-17 type 2. Rows past 18
  // are free in type, but their names must still be unique.
  for (size_t i = 0; i < 18; ++i)
    EXPECT_EQ(skins[i]->type, static_cast<int>(i / 6)) << "skin " << i << " sits on tab " << i / 6;
  EXPECT_TRUE(skins[0]->is_unlock) << "a new player owns the first skin";
  EXPECT_EQ(skins[0]->unlock_price, 0);
  std::set<std::string> names;
  for (auto& s : skins) EXPECT_TRUE(names.insert(s->name).second) << "skin name " << s->name << " twice";
}

TEST_F(ClassicContent, EveryImageTheTablesNameIsInTheUiPage) {
  for (auto& o : Table<classic::Obstacles>()) EXPECT_TRUE(PageSprite(o->name)) << "obstacle icon " << o->name;
  EXPECT_TRUE(PageSprite("Diamond"));
  for (const char* n : {"shop_Bg1", "shop_Bg2", "shop_Bg3", "Item_NoSelect", "Item_YesSelect"})
    EXPECT_TRUE(PageSprite(n)) << n;
  for (auto& s : Table<classic::HoleSkin>()) {
    EXPECT_TRUE(PageSprite(s->name + "_Icon")) << s->name;
    EXPECT_GE(UiPage().LoadAssetWithSubAssets<engine::Sprite>(s->name + "_Atlas").size(), 2u)
        << s->name << "_Atlas needs preview frames";
  }
}

TEST_F(ClassicContent, LocalizedImageNamesExistInEveryLanguage) {
  std::map<std::string, std::shared_ptr<const classic::LanguageConfig>> byKey;
  // Sharing the row pointers keeps the rows alive after the table's vector is gone. If a key
  // occurs twice, the later row wins.
  for (auto& r : Table<classic::LanguageConfig>()) byKey[r->key] = r;
  auto languages = [](const classic::LanguageConfig& r) {
    return std::vector<std::string>{r.ChineseSimplified, r.ChineseTraditional, r.English};
  };
  // The loading screen reads its images from the built-in images, before the pages are up.
  for (const char* key : {"Loading/Logo", "Loading/Slider/tips"}) {
    // The check must come before byKey[key], which would insert a null row for an absent key and
    // then dereference it.
    ASSERT_TRUE(byKey.count(key)) << key;
    for (const std::string& name : languages(*byKey[key]))
      EXPECT_TRUE(engine::Resources::Load<engine::Sprite>("UGUI/UI_Images/" + name)) << key << " -> " << name;
  }
  for (const char* key : {"UI_Main/Btn_Shop/Tips", "GameLose/Root_Tips/Image", "GameLose/Image",
                          "GameLose/Btn_VideoGet/Image", "GameLose/Btn_Close/Image"}) {
    ASSERT_TRUE(byKey.count(key)) << key;
    for (const std::string& name : languages(*byKey[key])) EXPECT_TRUE(PageSprite(name)) << key << " -> " << name;
  }
}

// The kind tags of every obstacle a level layout places (nested obstacle templates carry the tag).
std::map<std::string, int> KindsInLayout(const std::string& path) {
  std::map<std::string, int> count;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    std::string tag = node.value("tag", std::string());
    if (node.contains("template")) {
      auto t = engine::Resources::Load<engine::Template>(node["template"].get<std::string>());
      // A tag on the node itself wins over its template's. Only the template's root tag is read
      // and its children are not walked, so a nested obstacle counts once.
      if (t && tag.empty()) tag = t->json().value("tag", std::string());
    }
    if (!tag.empty() && tag != "Untagged") ++count[tag];
    for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
  };
  auto layout = engine::Resources::Load<engine::Template>(path);
  // A layout that does not load yields an empty map, so the caller's total stays 0 and fails
  // against any positive experience.
  if (layout) walk(layout->json());
  return count;
}

TEST_F(ClassicContent, EveryHandBuiltLayoutHoldsEnoughToPassItsLevel) {
  auto obstacles = Table<classic::Obstacles>();
  auto levels = Table<classic::Levels>();
  auto holes = Table<classic::HoleLevel>();
  std::map<std::string, int> worth;
  for (auto& o : obstacles) worth[o->name] = o->experience;
  // n picks both the layout file and the Levels row, so Level0 is measured against row 0.
  for (int n = 0; n <= 12; ++n) {
    int total = 0;
    for (auto& [tag, count] : KindsInLayout("Prefabs/Levels/Level" + std::to_string(n))) {
      // Obstacle names double as layout tags. Stopping here keeps worth[tag] from quietly adding
      // an unknown kind at 0.
      ASSERT_TRUE(worth.count(tag)) << "layout " << n << " places an unknown kind " << tag;
      total += worth[tag] * count;
    }
    EXPECT_GE(total, levels[static_cast<size_t>(n)]->experience) << "clearing layout " << n << " must pass its level";
    // A new player's first run has no countdown and clears the layout: it should grow the hole to size 3 at least.
    if (n == 0) {
      // Rows count from size 1, so index 2 is the score for size 3.
      EXPECT_GE(total, holes[2]->score) << "the first run reaches size 3";
    }
  }
}

}  // namespace
