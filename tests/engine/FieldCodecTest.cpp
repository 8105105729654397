/*
 * Checks how component fields travel between JSON and live objects. A holder component registers
 * one field of each supported kind. A small tree is built from JSON, instantiated, written back
 * and compared, then the written form is read once more. A second test feeds in one bad value at a
 * time and compares the full error text, so the wording of these messages is fixed here.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/TreeBuilder.h"
#include "support/TestWorld.h"

namespace test_field_codec {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using nlohmann::json;

// One field of every kind the registry reads and writes.
class CodecHolder : public Component {
 public:
  // Stored in JSON as the number of the value, so 1 means Right.
  enum class Side { Left, Right };
  bool flag = false;
  unsigned char small = 0;
  // The test value, -9007199254740993, is one beyond the whole numbers a double holds exactly. It
  // survives only if it is never converted to a double.
  long long big = 0;
  double precise = 0;
  float ratio = 0;
  Side side = Side::Left;
  std::string label;
  engine::Vector2 v2;
  engine::Vector4 v4;
  engine::Quaternion turn;
  engine::Color tint;
  engine::Rect area;
  // Nested lists show that the element codec is applied again at each level, empty inner lists
  // included.
  std::vector<std::vector<int>> grid;
  std::array<float, 2> pair{};
  std::vector<Ref<GameObject>> objects;
  Ref<GameObject> self;
  Ref<engine::Transform> place;
  Ref<CodecHolder> peer;
  // Any component fits this type, so the JSON must name the one it means.
  Ref<Component> named;
  std::shared_ptr<engine::TextAsset> text;
  // Stays null, to show that an empty asset reference is written as null.
  std::shared_ptr<engine::TextAsset> none;
  // Taken over as it is, whatever its shape.
  json extra;
  // Set only by SetLevel, so it tells a value that came through the setter from one written
  // straight into the member.
  bool levelSet = false;
  int level() const { return level_; }
  void SetLevel(int v) {
    level_ = v;
    levelSet = true;
  }

 private:
  int level_ = 0;
};

// A second component on the same object: references pick the one of the field's type.
class Other : public Component {};

// Registered without fields, so that a template can name it as a component type.
MAW_COMPONENT(Other) {}
MAW_COMPONENT(CodecHolder) {
  using H = CodecHolder;
  // Each text is the key used in the JSON. The level is registered as a property because its
  // member is private and has to go through the getter and setter.
  c.Field("flag", &H::flag)
      .Field("small", &H::small)
      .Field("big", &H::big)
      .Field("precise", &H::precise)
      .Field("ratio", &H::ratio)
      .Field("side", &H::side)
      .Field("label", &H::label)
      .Field("v2", &H::v2)
      .Field("v4", &H::v4)
      .Field("turn", &H::turn)
      .Field("tint", &H::tint)
      .Field("area", &H::area)
      .Field("grid", &H::grid)
      .Field("pair", &H::pair)
      .Field("objects", &H::objects)
      .Field("self", &H::self)
      .Field("place", &H::place)
      .Field("peer", &H::peer)
      .Field("named", &H::named)
      .Field("text", &H::text)
      .Field("none", &H::none)
      .Field("extra", &H::extra)
      .Property("level", &H::level, &H::SetLevel);
}

// Names objects by their path under the root and assets by their name.
class PathWriter : public engine::FieldWriteContext {
 public:
  // Keeps a plain pointer to the root, which must outlive the writer.
  explicit PathWriter(const GameObject* root) : root_(root) {}
  json ObjectRef(const GameObject* obj) override {
    // The root becomes an empty reference and other objects their bare name. A name is a full path
    // only for direct children of the root, which is as deep as the tree of these tests goes. The
    // object must not be null, as its name is read.
    return {{"ref", obj == root_ ? std::string() : obj->name()}};
  }
  json AssetRef(const std::shared_ptr<engine::Asset>& asset) override { return {{"asset", "Texts/" + asset->name()}}; }

 private:
  const GameObject* root_;
};

engine::EngineConfig FixtureConfig() {
  engine::EngineConfig cfg;
  cfg.assetsDir = maw::test::FixturePath("engine/fixtures/core/assets");
  return cfg;
}

struct FieldCodecFixture : ::testing::Test {
  maw::test::TestWorld w{{FixtureConfig(), 1.0 / 60}};

  // A root holding `fields` in a CodecHolder, with a child "B" that has an Other and a CodecHolder and a
  // child "C" with an Other only.
  static json Tree(json fields) {
    // The type is added here, so callers pass nothing but the fields under test.
    fields["type"] = "CodecHolder";
    // Other comes first on purpose of the lookup: taking B's first component for a CodecHolder
    // reference would give the wrong one.
    json b = {{"name", "B"}, {"components", {{{"type", "Other"}}, {{"type", "CodecHolder"}}}}};
    json c = {{"name", "C"}, {"components", {{{"type", "Other"}}}}};
    // The explicit array keeps a single component a list of one.
    return {{"name", "A"}, {"components", json::array({fields})}, {"children", {b, c}}};
  }
  static json Written(GameObject* root) {
    PathWriter ctx(root);
    json out = engine::WriteComponent(*root->GetComponent<CodecHolder>(), ctx);
    // Without the type the result has the same form as the fields passed to Tree, so it can be
    // compared with them or fed back in.
    out.erase("type");
    return out;
  }
};

TEST_F(FieldCodecFixture, EveryKindOfFieldIsWrittenAsItWasReadAndReadsBackTheSame) {
  // The list of objects covers a child, an empty entry and the root itself, whose reference is the
  // empty text.
  const json fields = json::parse(R"({
    "flag": true, "small": 200, "big": -9007199254740993, "precise": 0.1, "ratio": 0.3, "side": 1,
    "label": "héllo", "v2": [1.5, -2.0], "v4": [1.0, 2.0, 3.0, 4.0], "turn": [0.0, 0.0, 90.0],
    "tint": "#FF000080", "area": [0.0, 0.25, 10.0, 20.0], "grid": [[1, 2], [], [3]], "pair": [0.5, 0.75],
    "objects": [{"ref": "B"}, null, {"ref": ""}], "self": {"ref": ""}, "place": {"ref": "B"},
    "peer": {"ref": "B"}, "named": {"ref": "B", "component": "Other"}, "text": {"asset": "Texts/hello"},
    "none": null, "extra": {"any": ["json", 1]}, "level": 4})");
  GameObject* a = engine::Template::FromJson(Tree(fields), "codec.prefab.json")->Instantiate(nullptr);
  ASSERT_TRUE(a);
  auto* h = a->GetComponent<CodecHolder>();
  GameObject* b = a->transform()->Find("B")->gameObject();
  EXPECT_EQ(h->peer.get(), b->GetComponent<CodecHolder>()) << "the component of the field's type, not the first";
  EXPECT_EQ(h->named.get(), b->GetComponent<Other>());
  EXPECT_EQ(h->place.get(), b->transform());
  EXPECT_TRUE(h->levelSet && h->level() == 4) << "properties go through the setter";
  EXPECT_EQ(h->text->text(), "hello there");

  // Colours are written as four numbers (the shortest decimal of each float), rotations as the Euler angles the
  // conversion gives (-0 for the first, and 90 to float precision), enumerations as their value.
  json expected = fields;
  // The alpha of 80 in hexadecimal is 128, and 128 / 255 is 0.5019608 as the shortest decimal of
  // the float.
  expected["tint"] = {1.0, 0.0, 0.0, 0.5019608};
  // Computed with the same conversion that the writer goes through, because the texts are compared
  // exactly and -0.0 is not written like 0.0.
  const engine::Vector3 turn = engine::Quaternion::Euler(0, 0, 90).eulerAngles();
  expected["turn"] = {engine::detail::ShortestFloat(turn.x), engine::detail::ShortestFloat(turn.y),
                      engine::detail::ShortestFloat(turn.z)};
  // Since the expected angles come from the conversion itself, this checks separately that they
  // still describe a turn of 90 degrees.
  EXPECT_NEAR(turn.z, 90.0f, 1e-4f);
  expected["named"] = {{"ref", "B"}, {"component", "Other"}};
  // Read without a component name, but written with one.
  expected["peer"] = {{"ref", "B"}, {"component", "CodecHolder"}};
  // Comparing the dumped text is stricter than comparing values: 1 and 1.0 differ here. The order
  // of the fields plays no part, as the JSON object sorts its keys.
  EXPECT_EQ(Written(a).dump(), expected.dump());

  // The written form differs from the input in places, such as the colour, so it has to be
  // readable itself and give the same text again.
  GameObject* again = engine::Template::FromJson(Tree(Written(a)), "again.prefab.json")->Instantiate(nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(Written(again).dump(), Written(a).dump());
}

TEST_F(FieldCodecFixture, BadValuesNameWhatWasExpected) {
  // Each row holds the fields to read and the end of the expected message. References are quoted
  // with their keys sorted, so "component" comes before "ref" even where the input has them the
  // other way round.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"flag": 1})", "field 'flag': expected true or false"},
      {R"({"small": "x"})", "field 'small': expected a number"},
      {R"({"big": 1.5})", "field 'big': expected a whole number"},
      {R"({"side": 0.5})", "field 'side': expected a whole number (enumeration value)"},
      {R"({"label": 3})", "field 'label': expected a text"},
      {R"({"v2": [1]})", "field 'v2': expected an array of 2 numbers"},
      {R"({"v4": [1, 2, 3, "4"]})", "field 'v4': expected an array of 4 numbers"},
      {R"({"turn": {}})", "field 'turn': expected an array of 3 numbers"},
      {R"({"tint": "red"})", "field 'tint': expected a colour like \"#RRGGBB\""},
      {R"({"tint": [1, 0]})", "field 'tint': expected a colour [r, g, b, a]"},
      {R"({"grid": {}})", "field 'grid': expected an array"},
      {R"({"grid": [[1], [true]]})", "field 'grid': expected a number"},
      {R"({"pair": [1, 2, 3]})", "field 'pair': expected an array of 2 items"},
      {R"({"objects": [{"ref": "Nope"}]})", "field 'objects': the reference {\"ref\":\"Nope\"} names no object"},
      {R"({"peer": {"ref": "C"}})",
       "field 'peer': the object of the reference {\"ref\":\"C\"} has no component of the field's type"},
      {R"({"named": {"ref": "B", "component": "Missing"}})",
       "field 'named': the object of the reference {\"component\":\"Missing\",\"ref\":\"B\"} has no component of "
       "the field's type"},
      {R"({"text": "Texts/hello"})", "field 'text': expected an asset reference {\"asset\": path}"},
      {R"({"text": {"asset": "Texts/none"}})",
       "field 'text': the asset {\"asset\":\"Texts/none\"} does not exist or has another type"},
      {R"({"level": "high"})", "field 'level': expected a number"},
  };
  for (const auto& [fields, message] : cases) {
    try {
      engine::Template::FromJson(Tree(json::parse(fields)), "bad.prefab.json")->Instantiate(nullptr);
      // Reached only when the bad value raised no error.
      ADD_FAILURE() << "accepted " << fields;
    } catch (const engine::TemplateError& e) {
      // The message leads from the file to the object and the component before it names the field.
      // The start is the same for all rows, as the fields always sit on the root "A".
      EXPECT_EQ(std::string(e.what()), std::string("bad.prefab.json: object 'A': component 'CodecHolder', ") + message);
    }
  }
}

}  // namespace test_field_codec
