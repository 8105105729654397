/*
 * Runs the content validator on two inputs: the game's own content, where each reported problem
 * becomes a test failure, and a small fixture set with known gaps, where the messages are compared
 * in order. Both tests start a TestWorld, build a validator on a streaming folder, pass parsed
 * requirement JSON to Check and then read what has gathered in problems(). The second argument of
 * Check names the source, and the expected messages begin with it.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// The fixture templates use this component; it is registered here as the game registers its own classes.
class TestHolder : public engine::Component {
 public:
  std::string label;
  int count = 0;
  std::vector<float> values;
  engine::Ref<engine::Transform> target;
  engine::Ref<TestHolder> other;
  std::shared_ptr<engine::TextAsset> text;
  engine::Vector3 offset;
};
MAW_COMPONENT(TestHolder) {
  c.Field("label", &TestHolder::label)
      .Field("count", &TestHolder::count)
      .Field("values", &TestHolder::values)
      .Field("target", &TestHolder::target)
      .Field("other", &TestHolder::other)
      .Field("text", &TestHolder::text)
      .Field("offset", &TestHolder::offset);
}

// The real content against every requirement the code states.
TEST(ContentValidator, TheGameContentHasEverythingTheCodeNeeds) {
  // The world must exist first, since the next line asks Engine::current() for its configuration.
  maw::test::TestWorld w;
  tools::ContentValidator v(engine::Engine::current().config().streamingAssetsDir);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(MAW_REQUIREMENTS_DIR)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    v.Check(json::parse(ss.str()), e.path().filename().string());
    ++files;
  }
  // Without this, a requirements folder with no JSON in it would pass with nothing checked.
  EXPECT_GT(files, 0);
  for (auto& p : v.problems()) ADD_FAILURE() << p;
}

TEST(ContentValidator, ReportsWhatIsMissing) {
  engine::EngineConfig cfg;
  cfg.assetsDir = maw::test::FixturePath("engine/fixtures/core/assets");
  maw::test::TestWorld w({cfg, 1.0 / 60});
  tools::ContentValidator v("/nonexistent");
  v.Check(json::parse(R"({
    "resources": [{"path": "Prefabs/Holder", "type": "Template"}, {"path": "Prefabs/Gone{1..2}", "type": "Template"}],
    "elements": [{"template": "Prefabs/Outer", "paths": ["Inner/Arm/Hand", "Inner/Leg"]}],
    "tables": [{"path": "Texts/hello", "columns": ["hello there", "id"], "minRows": 1}],
    "pages": [{"page": "ui", "assets": ["x"]}],
    "scenes": ["first", "broken"]
  })"), "t.json");
  std::vector<std::string> expected = {
      "t.json: missing resource 'Prefabs/Gone1' (Template)",
      "t.json: missing resource 'Prefabs/Gone2' (Template)",
      "t.json: template 'Prefabs/Outer' has no element 'Inner/Leg'",
      "t.json: table 'Texts/hello' has no column 'id'",
      "t.json: table 'Texts/hello' has -1 rows, needs 1",
      "t.json: missing page 'ui' (/nonexistent/ui)",
  };
  // Six exact messages plus at least one from the scenes. It is an assert because the loop and
  // back() below need those entries to exist.
  ASSERT_GE(v.problems().size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(v.problems()[i], expected[i]);
  EXPECT_NE(v.problems().back().find("unknown component type 'NoSuchThing'"), std::string::npos);
  // Both bounds are included: 0..2 gives three values and 1..1 gives one, so 3 x 1 paths.
  EXPECT_EQ(tools::ContentValidator::Expand("L{0..2}/x{1..1}"), (std::vector<std::string>{"L0/x1", "L1/x1", "L2/x1"}));
}

}  // namespace
