/*
 * Exercises JSON templates, the scenes built from them and the copying of live objects, all
 * through one test component whose fields cover text, numbers, lists, references, an asset and a
 * vector. The component is registered by name so that the JSON can create it, and it records
 * during Awake what was already set. Every test runs in a fresh world that reads its assets from
 * the fixture folder, so most expected names and values mirror files there and must change
 * together with them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace test_template {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Template;
using engine::Transform;

class TestHolder : public Component {
 public:
  std::string label;
  int count = 0;
  std::vector<float> values;
  Ref<Transform> target;
  Ref<TestHolder> other;
  std::shared_ptr<engine::TextAsset> text;
  engine::Vector3 offset;
  // Copied from target while Awake runs. Looking at target afterwards could not tell whether it
  // was set before or after Awake.
  bool awakeSawTarget = false;
  bool awoke = false;

 protected:
  void Awake() override {
    awoke = true;
    awakeSawTarget = static_cast<bool>(target);
  }
};

// The names are the JSON keys; a key outside this list is an error, as the 'colour' case below
// shows. awoke and awakeSawTarget are left out, so only Awake sets them.
MAW_COMPONENT(TestHolder) {
  c.Field("label", &TestHolder::label)
      .Field("count", &TestHolder::count)
      .Field("values", &TestHolder::values)
      .Field("target", &TestHolder::target)
      .Field("other", &TestHolder::other)
      .Field("text", &TestHolder::text)
      .Field("offset", &TestHolder::offset);
}

engine::EngineConfig FixtureConfig() {
  engine::EngineConfig cfg;
  cfg.assetsDir = maw::test::FixturePath("engine/fixtures/core/assets");
  return cfg;
}

struct TemplateFixture : ::testing::Test {
  maw::test::TestWorld w{{FixtureConfig(), 1.0 / 60}};
};

TEST_F(TemplateFixture, InstantiateBuildsTheTreeWithFieldsAndReferences) {
  auto tpl = engine::Resources::Load<Template>("Prefabs/Holder");
  // ASSERT ends the test on a null result, since the following lines go on to use it.
  ASSERT_TRUE(tpl);
  GameObject* go = engine::Object::Instantiate(tpl);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->name(), "Holder(Clone)");
  EXPECT_EQ(go->tag(), "Player");
  // Compared through the layer's name, so the project may renumber its layers without breaking the
  // test.
  EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("Obstacle"));
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));
  auto* h = go->GetComponent<TestHolder>();
  EXPECT_EQ(h->label, "root");
  EXPECT_EQ(h->count, 3);
  EXPECT_EQ(h->values, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(h->text->text(), "hello there");
  Transform* hand = go->transform()->Find("Arm/Hand");
  EXPECT_EQ(h->target.get(), hand) << "a reference to an object further down the template";
  EXPECT_EQ(h->other.get(), go->transform()->Find("Arm")->gameObject()->GetComponent<TestHolder>());
  EXPECT_TRUE(h->awoke && h->awakeSawTarget) << "fields are set before Awake";
  EXPECT_EQ(h->other->target.get(), go->transform()) << "{\"ref\": \"\"} is the template's root";
  EXPECT_FALSE(hand->gameObject()->GetComponent<TestHolder>()->awoke) << "inactive children do not awake";
}

// The overrides touch the position and one field. A merge that replaced the whole component would
// set the label but lose count 3 and the hand reference.
TEST_F(TemplateFixture, NestedTemplatesTakeOverrides) {
  GameObject* go = engine::Object::Instantiate(engine::Resources::Load<Template>("Prefabs/Outer"));
  ASSERT_TRUE(go);
  Transform* inner = go->transform()->Find("Inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->localPosition(), engine::Vector3(9, 0, 0));
  EXPECT_EQ(inner->localScale(), engine::Vector3(2, 2, 2)) << "values not overridden come from the nested template";
  auto* h = inner->gameObject()->GetComponent<TestHolder>();
  EXPECT_EQ(h->label, "overridden");
  EXPECT_EQ(h->count, 3);
  // Looked up from inner: a path resolved from the outer root would need the prefix "Inner/" to
  // reach the same hand.
  EXPECT_EQ(h->target.get(), inner->Find("Arm/Hand")) << "references stay relative to the nested template";
}

TEST_F(TemplateFixture, CopyOfALiveObjectRemapsInnerReferences) {
  GameObject* original = engine::Object::Instantiate(engine::Resources::Load<Template>("Prefabs/Holder"));
  GameObject* outside = GameObject::Create("Outside");
  // Replaces the reference loaded from the template with one that leaves the tree, so a single
  // copy shows both rules: target moves to the copy's own hand, other stays on Outside.
  original->GetComponent<TestHolder>()->other = outside->AddComponent<TestHolder>();
  GameObject* copy = engine::Object::Instantiate(original);
  ASSERT_TRUE(copy);
  // Each Instantiate appends "(Clone)" to its source's name, and the source here is already a
  // clone.
  EXPECT_EQ(copy->name(), "Holder(Clone)(Clone)");
  auto* h = copy->GetComponent<TestHolder>();
  EXPECT_EQ(h->target.get(), copy->transform()->Find("Arm/Hand"));
  EXPECT_EQ(h->other.get(), outside->GetComponent<TestHolder>()) << "outside references keep their target";
  // Comparing shared pointers compares addresses, so a second asset with equal text would fail.
  EXPECT_EQ(h->text, original->GetComponent<TestHolder>()->text) << "assets are shared";
  EXPECT_EQ(copy->transform()->position(), original->transform()->position());
}

// json is a whole template with something wrong in it; message is a fragment that the error text
// must contain, not the full text.
struct ErrorCase {
  const char* json;
  const char* message;
};

TEST_F(TemplateFixture, LoadErrorsNameFileObjectAndField) {
  // Object paths join names with a slash, so a bad field on child B is reported at A/B. In the
  // last case the child's name is no text either: the path shows '?' for it and the expected
  // complaint is about the unknown key.
  const ErrorCase cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})", "t.prefab.json: object 'A': unknown component type 'Nope'"},
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "TestHolder", "count": "x"}]}]})",
       "object 'A/B': component 'TestHolder', field 'count': expected a number"},
      {R"({"name": "A", "components": [{"type": "TestHolder", "colour": 1}]})", "field 'colour': no such field"},
      {R"({"name": "A", "components": [{"type": "TestHolder", "target": {"ref": "Missing"}}]})",
       "field 'target': the reference {\"ref\":\"Missing\"} names no object"},
      {R"({"name": "A", "components": [{"type": "TestHolder", "text": {"asset": "Texts/none"}}]})",
       "field 'text': the asset"},
      {R"({"name": "A", "transform": {"position": [1, 2]}})", "its transform, field 'position': expected an array of 3"},
      {R"({"name": "A", "layer": "NoLayer"})", "object 'A': unknown layer \"NoLayer\""},
      {R"({"name": "A", "tag": "NoTag"})", "the tag 'NoTag' is not defined"},
      {R"({"name": "A", "childs": []})", "unknown key 'childs'"},
      {R"({"name": "A", "children": [{"template": "Prefabs/None"}]})", "the nested template 'Prefabs/None' does not exist"},
      {R"({"name": )", "t.prefab.json: not valid JSON"},
      {R"({"name": "A", "layer": 1e400})", "t.prefab.json: not valid JSON"},  // a number no type holds
      {R"({"name": {"a": 1}})", "t.prefab.json: \"name\" must be a text"},
      {R"({"name": "A", "children": [{"name": 5, "bogus": 1}]})", "object 'A/?': unknown key 'bogus'"},
  };
  // Taken once before the loop, so an object left over by any of the cases shows in the final
  // comparison.
  size_t before = engine::Engine::current().world().objectCount();
  for (const auto& c : cases) {
    try {
      auto t = Template::Parse(c.json, "t.prefab.json");
      t->Instantiate(nullptr);
      // Reached only if neither Parse nor Instantiate threw. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(engine::Engine::current().world().objectCount(), before) << "a failed load leaves nothing behind";
}

// An unknown name gives null and a log entry here, while the same mistake inside a template throws
// TemplateError.
TEST_F(TemplateFixture, RegistryCreatesComponentsByClassName) {
  GameObject* go = GameObject::Create("x");
  EXPECT_NE(dynamic_cast<TestHolder*>(go->AddComponent("TestHolder")), nullptr);
  EXPECT_EQ(go->AddComponent("Missing_Ctrl"), nullptr);
  EXPECT_TRUE(w.logs().Contains("No component class named 'Missing_Ctrl'"));
}

// LoadSceneNow has replaced the scene when it returns; LoadScene only asks for it, and the old
// objects can still be found until a frame has been stepped.
TEST_F(TemplateFixture, ScenesLoadAtTheEndOfTheFrameAndKeepSurvivors) {
  engine::SceneManager::LoadSceneNow("first");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "first");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
  GameObject* boot = GameObject::Find("Boot");
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->GetComponent<TestHolder>()->target.get(), GameObject::Find("Canvas/Panel")->transform());
  EXPECT_TRUE(GameObject::Find("Placed"));
  GameObject* keep = GameObject::Create("Keep");
  // Has to come before the next load, which removes the objects of the first scene.
  engine::Object::DontDestroyOnLoad(keep);
  engine::SceneManager::LoadScene(1);
  EXPECT_TRUE(GameObject::Find("Boot")) << "the load waits for the end of the frame";
  w.step(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "second");
  EXPECT_FALSE(GameObject::Find("Boot"));
  EXPECT_TRUE(GameObject::Find("Second"));
  // Compares pointers: the survivor is the same object, not a new one with the same name.
  EXPECT_EQ(GameObject::Find("Keep"), keep);
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2);
}

// The two ways of loading fail differently: LoadSceneNow throws to its caller, while LoadScene
// logs a name it cannot load, here before any frame is stepped.
TEST_F(TemplateFixture, BadScenesAreReported) {
  EXPECT_THROW(engine::SceneManager::LoadSceneNow("broken"), engine::TemplateError);
  engine::SceneManager::LoadScene("missing");
  EXPECT_TRUE(w.logs().Contains("Scene 'missing' couldn't be loaded"));
}

TEST_F(TemplateFixture, FindObjectSearchesLoadedScenes) {
  engine::SceneManager::LoadSceneNow("first");
  auto all = engine::Object::FindObjects<TestHolder>();
  EXPECT_EQ(all.size(), 3u) << "boot, placed root and arm (the hand is inactive)";
  EXPECT_EQ(engine::Object::FindObjects<TestHolder>(true).size(), 4u);
  // Three active holders match, so this also fixes which one a single search returns.
  EXPECT_EQ(engine::Object::FindObject<TestHolder>()->label, "boot");
}

}  // namespace test_template
