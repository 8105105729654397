// The layer's own content: the local configuration's two sections and what each variant needs from them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "support/TestWorld.h"

namespace {

TEST(AdsContent, TheLocalConfigurationHasBothSectionsWithTheKeysTheVariantsNeed) {
  maw::test::TestWorld w;
  auto text = engine::Resources::Load<engine::TextAsset>("NimbConfig/configs");
  ASSERT_NE(text, nullptr);
  nlohmann::json all = nlohmann::json::parse(text->text());
  ASSERT_TRUE(all["wechat"].is_object());
  ASSERT_TRUE(all["test"].is_object());
  for (const char* key : {"app_id", "version", "video_pos_id"}) EXPECT_TRUE(all["wechat"][key].is_string()) << key;
  const nlohmann::json& test = all["test"];
  // The development policy: no start delay, gap or delay; the icon every 15 s; both widgets on; no placement off.
  EXPECT_EQ(test["first_show_ad_time"], 0);
  EXPECT_EQ(test["interstitial_show_interval_time"], 0);
  EXPECT_EQ(test["interstitial_delay_show_time"], 0);
  EXPECT_EQ(test["native_icon_refresh_time"], 15);
  EXPECT_EQ(test["is_privacy"], true);
  EXPECT_EQ(test["is_more_game"], true);
  for (const auto& entry : test.value("ad_location_configs", nlohmann::json::array()))
    EXPECT_TRUE(entry["show_banner_ad"] == true && entry["show_intersitial_ad"] == true);
}

}  // namespace
