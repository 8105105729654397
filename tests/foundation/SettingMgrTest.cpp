/*
 * Tests the setting service against the real preferences store: values go in through SettingMgr,
 * and the checks read them back through it or straight from PlayerPrefs. The Settings fixture
 * opens the store in a test world's data folder and closes it after the world is gone. For
 * refusals, NamedCalls builds a list of requests sharing one name, and MessageOf turns the
 * SettingError a request throws into text to compare. One test swaps in a strict mock for the
 * helper, and another uses a service that has none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/PrefsSettingHelper.h"
#include "foundation/SettingMgr.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"
#include "support/TestWorld.h"

namespace {

using namespace classic;
using platform::PlayerPrefs;

struct Profile {
  std::string name;
  int level = 0;
  bool operator==(const Profile&) const = default;
};
// Generates to_json and from_json, which nlohmann finds by argument-dependent lookup, so the macro
// must stay in Profile's namespace. Reading needs both keys: text without level throws instead of
// keeping 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, level)

// Fails the test on any call: proves a request was refused before it reached the store.
class UntouchableHelper : public SettingHelperBase {
 public:
  MOCK_METHOD(int, Count, (), (const, override));
  MOCK_METHOD(bool, Load, (), (override));
  MOCK_METHOD(bool, Save, (), (override));
  MOCK_METHOD(std::optional<std::vector<std::string>>, GetAllSettingNames, (), (override));
  MOCK_METHOD(void, GetAllSettingNames, (std::vector<std::string>*), (override));
  MOCK_METHOD(bool, HasSetting, (const std::string&), (override));
  MOCK_METHOD(bool, RemoveSetting, (const std::string&), (override));
  MOCK_METHOD(void, RemoveAllSettings, (), (override));
  MOCK_METHOD(bool, GetBool, (const std::string&), (override));
  MOCK_METHOD(bool, GetBool, (const std::string&, bool), (override));
  MOCK_METHOD(void, SetBool, (const std::string&, bool), (override));
  MOCK_METHOD(int, GetInt, (const std::string&), (override));
  MOCK_METHOD(int, GetInt, (const std::string&, int), (override));
  MOCK_METHOD(void, SetInt, (const std::string&, int), (override));
  MOCK_METHOD(float, GetFloat, (const std::string&), (override));
  MOCK_METHOD(float, GetFloat, (const std::string&, float), (override));
  MOCK_METHOD(void, SetFloat, (const std::string&, float), (override));
  MOCK_METHOD(std::string, GetString, (const std::string&), (override));
  MOCK_METHOD(std::string, GetString, (const std::string&, const std::string&), (override));
  MOCK_METHOD(void, SetString, (const std::string&, const std::string&), (override));
  MOCK_METHOD(nlohmann::json, GetObject, (const std::string&), (override));
  MOCK_METHOD(nlohmann::json, GetObject, (const std::string&, const nlohmann::json&), (override));
  MOCK_METHOD(void, SetObject, (const std::string&, const nlohmann::json&), (override));
};

const SettingObjectType* const kNoType = nullptr;

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const SettingError& e) {
    return e.what();
  }
  // A call that goes through gets a text of its own, so a missing refusal shows up as a mismatch.
  return "(no error)";
}

// Every request that names a setting, called with the given name.
std::vector<std::function<void()>> NamedCalls(SettingMgr& s, const std::string& name) {
  // Each closure copies name, as the list outlives this call, but holds the service by reference,
  // so the service must outlive the list.
  return {
      [&s, name] { s.HasSetting(name); },        [&s, name] { s.RemoveSetting(name); },
      [&s, name] { s.GetBool(name); },           [&s, name] { s.GetBool(name, true); },
      [&s, name] { s.SetBool(name, true); },     [&s, name] { s.GetInt(name); },
      [&s, name] { s.GetInt(name, 3); },         [&s, name] { s.SetInt(name, 3); },
      [&s, name] { s.GetFloat(name); },          [&s, name] { s.GetFloat(name, 1.f); },
      [&s, name] { s.SetFloat(name, 1.f); },     [&s, name] { s.GetString(name); },
      [&s, name] { s.GetString(name, "d"); },    [&s, name] { s.SetString(name, "v"); },
      [&s, name] { s.GetObject<Profile>(name); }, [&s, name] { s.GetObject<Profile>(name, Profile{}); },
      [&s, name] { s.SetObject(name, Profile{}); },
      [&s, name] { s.GetObject(SettingObjectType::Of<Profile>(), name); },
      [&s, name] { s.GetObject(SettingObjectType::Of<Profile>(), name, std::any()); },
  };
}

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<maw::test::TestWorld>();
    // The store takes its folder from the world, so the world has to exist first.
    PlayerPrefs::Open(world_->dataDir());
  }
  void TearDown() override {
    // The world goes before the store: a service destroyed with it saves its values, and that
    // needs the store still open.
    world_.reset();
    PlayerPrefs::Close();
  }
  static SettingMgr& S() { return *SettingMgr::Instance(); }

  std::unique_ptr<maw::test::TestWorld> world_;
};

TEST_F(Settings, FirstAccessMakesTheServiceWithThePrefsHelper) {
  SettingMgr* s = SettingMgr::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "SettingMgr");
  EXPECT_NE(std::dynamic_pointer_cast<PrefsSettingHelper>(s->settingHelper()), nullptr);
  EXPECT_EQ(SettingMgr::Instance(), s);
  EXPECT_NE(engine::ComponentRegistry::instance().Find("SettingMgr"), nullptr);
}

TEST_F(Settings, ValuesAreStoredInTheirEncodings) {
  S().SetBool("b", true);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
  S().SetBool("b", false);
  // The default 9 separates a stored false from a missing key: a stored 0 reads as 0, while a
  // missing key would give 9.
  EXPECT_EQ(PlayerPrefs::GetInt("b", 9), 0);
  S().SetInt("five", 5);
  EXPECT_TRUE(S().GetBool("five")) << "any integer but 0 reads as true";
  S().SetFloat("f", 2.5f);
  EXPECT_FLOAT_EQ(S().GetFloat("f"), 2.5f);
  S().SetString("s", "文本");
  EXPECT_EQ(S().GetString("s"), "文本");

  EXPECT_FALSE(S().GetBool("none"));
  EXPECT_TRUE(S().GetBool("none", true));
  EXPECT_EQ(S().GetInt("none"), 0);
  EXPECT_EQ(S().GetInt("none", 7), 7);
  EXPECT_FLOAT_EQ(S().GetFloat("none"), 0.0f);
  EXPECT_FLOAT_EQ(S().GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(S().GetString("none"), "");
  EXPECT_EQ(S().GetString("none", "dflt"), "dflt");
}

TEST_F(Settings, RemoveAndHas) {
  EXPECT_FALSE(S().RemoveSetting("missing"));
  EXPECT_FALSE(S().HasSetting("missing"));
  S().SetInt("a", 1);
  S().SetString("b", "x");
  EXPECT_TRUE(S().HasSetting("a"));
  EXPECT_TRUE(S().RemoveSetting("a"));
  EXPECT_FALSE(S().HasSetting("a"));
  EXPECT_TRUE(S().HasSetting("b")) << "removing one key leaves the others";
  S().RemoveAllSettings();
  EXPECT_FALSE(S().HasSetting("b"));
}

TEST_F(Settings, ObjectsAreJsonText) {
  S().SetObject("p", Profile{"hole", 3});
  // nlohmann::json keeps object keys sorted, so level precedes name although the macro lists name
  // first; the compact form adds no spaces.
  EXPECT_EQ(S().GetString("p"), "{\"level\":3,\"name\":\"hole\"}");
  EXPECT_EQ(S().GetObject<Profile>("p"), (Profile{"hole", 3}));
  EXPECT_EQ(S().GetObject<Profile>("p", Profile{"other", 1}), (Profile{"hole", 3}));
  EXPECT_EQ(std::any_cast<Profile>(S().GetObject(SettingObjectType::Of<Profile>(), "p")), (Profile{"hole", 3}));

  // A list of pairs that start with a string becomes an object and {1, 2} an array, so the text is
  // {"k":[1,2]} and index 1 holds 2.
  S().SetObject("j", nlohmann::json{{"k", {1, 2}}});
  EXPECT_EQ(S().GetObject<nlohmann::json>("j")["k"][1], 2);
}

TEST_F(Settings, ObjectDefaultsForMissingTextAndErrorsForBadText) {
  auto shared = std::make_shared<int>(1);
  nlohmann::json dflt = {{"d", true}};
  EXPECT_EQ(S().GetObject<nlohmann::json>("missing", dflt), dflt);
  EXPECT_EQ(S().GetObject<Profile>("missing", Profile{"dflt", 2}), (Profile{"dflt", 2}));
  // The default holds a shared_ptr<int> though the type asked for is Profile: it returns untouched
  // because no conversion runs when the text is missing.
  std::any got = S().GetObject(SettingObjectType::Of<Profile>(), "missing", std::any(shared));
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(got), shared) << "the default itself comes back";
  EXPECT_EQ(S().GetObject<Profile>("missing"), Profile{}) << "no text: a new object";

  S().SetInt("number", 4);
  EXPECT_EQ(S().GetObject<Profile>("number", Profile{"dflt", 2}), (Profile{"dflt", 2})) << "a number is no text";

  // A default covers missing text, not broken text: both forms throw the parser's own error, which
  // is not turned into a SettingError.
  S().SetString("bad", "{not json");
  EXPECT_THROW(S().GetObject<Profile>("bad"), nlohmann::json::parse_error);
  EXPECT_THROW(S().GetObject<Profile>("bad", Profile{}), nlohmann::json::parse_error);
  S().SetString("empty", "");
  EXPECT_THROW(S().GetObject<Profile>("empty"), nlohmann::json::parse_error);
}

TEST_F(Settings, ListingAndCountingAreNotSupported) {
  EXPECT_EQ(S().Count(), -1);
  EXPECT_TRUE(S().Load());
  EXPECT_FALSE(S().GetAllSettingNames().has_value());
  EXPECT_TRUE(world_->logs().Contains("GetAllSettingNames is not supported."));
  std::vector<std::string> names{"stale"};
  // Drops the first call's warning, so the count of 1 below belongs to the second overload alone.
  world_->logs().Clear();
  S().GetAllSettingNames(&names);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(world_->logs().Contains("GetAllSettingNames is not supported."));
  EXPECT_EQ(world_->logs().Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(MessageOf([] { S().GetAllSettingNames(nullptr); }), "Results is invalid.");
}

TEST_F(Settings, EmptyNamesAreRefusedBeforeTheStore) {
  // StrictMock fails on a call without an expectation, and none is set, so a request reaching the
  // helper fails the test even when its message matches.
  auto helper = std::make_shared<::testing::StrictMock<UntouchableHelper>>();
  S().SetSettingHelper(helper);
  for (auto& call : NamedCalls(S(), "")) EXPECT_EQ(MessageOf(call), "Setting name is invalid.");
  EXPECT_EQ(MessageOf([] { S().GetObject(kNoType, ""); }), "Object type is invalid.") << "type before name";
  EXPECT_EQ(MessageOf([] { S().GetObject(kNoType, "x", std::any()); }), "Object type is invalid.");
  EXPECT_EQ(MessageOf([] { S().SetSettingHelper(nullptr); }), "Setting helper is invalid.");
  EXPECT_EQ(S().settingHelper(), helper) << "a refused helper leaves the current one";
  // A service saves when it is destroyed, and the strict mock would count that Save as a failure,
  // so a real helper goes back in before teardown.
  S().SetSettingHelper(std::make_shared<PrefsSettingHelper>());
}

TEST_F(Settings, EveryRequestNeedsAHelper) {
  // A service whose object has never been active has not set up its helper.
  engine::GameObject* go = engine::GameObject::Create("Inactive");
  // Must come before AddComponent: on an active object the service would get the chance to set up
  // its helper.
  go->SetActive(false);
  SettingMgr* s = go->AddComponent<SettingMgr>();
  std::vector<std::function<void()>> calls = NamedCalls(*s, "name");
  calls.push_back([s] { s->Count(); });
  calls.push_back([s] { s->Load(); });
  calls.push_back([s] { s->Save(); });
  calls.push_back([s] { s->GetAllSettingNames(); });
  calls.push_back([s] { s->RemoveAllSettings(); });
  // Wrong twice, with no helper and no type: the helper's message wins, so that check comes first.
  calls.push_back([s] { s->GetObject(kNoType, "name"); });
  calls.push_back([s] { s->HasSetting(""); });
  for (auto& call : calls) EXPECT_EQ(MessageOf(call), "Setting helper is invalid.");
}

TEST_F(Settings, SaveMakesValuesDurable) {
  S().SetString("k", "v");
  EXPECT_TRUE(PlayerPrefs::store().hasPendingChanges());
  EXPECT_TRUE(S().Save());
  EXPECT_FALSE(PlayerPrefs::store().hasPendingChanges());

  // A second change makes the store dirty again; without it the last check would pass even if
  // Shutdown saved nothing.
  S().SetString("k", "w");
  S().Shutdown();
  EXPECT_FALSE(PlayerPrefs::store().hasPendingChanges());
}

TEST_F(Settings, DestroyingTheServiceSavesAndTheNextOneSeesTheData) {
  SettingMgr* first = SettingMgr::Instance();
  first->SetInt("kept", 42);
  // Destroys at once, with no world step needed, and leaves first dangling.
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(PlayerPrefs::store().hasPendingChanges());
  // HasInstance asks without creating, whereas Instance() here would make a new service.
  EXPECT_FALSE(SettingMgr::HasInstance());

  SettingMgr* second = SettingMgr::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInt("kept"), 42);
}

TEST_F(Settings, ASecondServiceRemovesItself) {
  SettingMgr* first = SettingMgr::Instance();
  engine::GameObject* other = engine::GameObject::Create("Other");
  // The token is held apart from the object, so its alive flag can still be read after the object
  // is destroyed.
  auto life = other->lifeToken();
  other->AddComponent<SettingMgr>();
  world_->step();
  EXPECT_FALSE(life->alive);
  EXPECT_EQ(SettingMgr::Instance(), first);
}

}  // namespace
