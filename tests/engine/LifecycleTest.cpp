// Hook order over creation, activation, deactivation and destruction.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;

// Shared by the recorders and set only while a table case runs. Null turns recording off, which
// lets the plain tests below use Recorder without a log.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
 public:
  std::string label = "R";
  bool recordFrames = true;

 protected:
  // Reads the label at the moment the hook fires, so one component can appear under two names in
  // the same log.
  void Note(const char* hook) {
    if (g_log) g_log->push_back(label + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Frame hooks are off by default, so cases that step several frames don't have to list every
// Update and LateUpdate.
Recorder* Add(GameObject* go, const std::string& label, bool frames = false) {
  auto* r = go->AddComponent<Recorder>();
  r->label = label;
  r->recordFrames = frames;
  return r;
}

// A parent and a child, each with a recorder labelled P and C.
std::pair<GameObject*, GameObject*> ParentAndChild() {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  // Linked before the recorders are added, so the hierarchy is already in place when their first
  // hooks run.
  child->transform()->SetParent(parent->transform());
  Add(parent, "P");
  Add(child, "C");
  return {parent, child};
}

struct Case {
  // Also becomes the gtest name suffix, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Runs in a fresh world; what it does between frames is part of the case.
  std::function<void(maw::test::TestWorld&, std::vector<std::string>&)> run;
  // Compared as a whole with the log, so an extra, missing or reordered hook fails the case.
  std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<Case> {};

TEST_P(LifecycleOrder, HooksRunInOrder) {
  maw::test::TestWorld w;
  std::vector<std::string> log;
  g_log = &log;
  GetParam().run(w, log);
  // The log is declared after the world and so dies before it. Without this reset, a hook fired
  // while the world is torn down would write to a destroyed vector.
  g_log = nullptr;
  EXPECT_EQ(log, GetParam().expected);
}

// Labels are assigned after AddComponent returns, so hooks that run inside AddComponent are recorded as "R".
const Case kCases[] = {
    {"AddToActiveObject",
     [](auto& w, auto& log) {
       GameObject* go = GameObject::Create("a");
       Add(go, "A", true);
       // Entries starting with dashes are markers written by the case itself. They show on which
       // side of a step or call a hook fired.
       log.push_back("--frame");
       w.step(1);
     },
     {"R.Awake", "R.OnEnable", "--frame", "A.Start", "A.Update", "A.LateUpdate"}},
    {"AddToInactiveThenActivate",
     [](auto& w, auto& log) {
       GameObject* go = GameObject::Create("a");
       // Must come before Add: on an inactive object AddComponent runs no hook, so even Awake
       // waits and is logged under the final label.
       go->SetActive(false);
       Add(go, "A");
       log.push_back("--activate");
       go->SetActive(true);
       w.step(1);
     },
     {"--activate", "A.Awake", "A.OnEnable", "A.Start"}},
    {"ParentDeactivationReachesChildrenOnce",
     [](auto& w, auto& log) {
       auto [parent, child] = ParentAndChild();
       w.step(1);
       // Drops the hooks of creation and the first frame, leaving only what the activation changes
       // cause.
       log.clear();
       parent->SetActive(false);
       child->SetActive(false);  // already inactive in hierarchy: no second OnDisable
       log.push_back("--on");
       child->SetActive(true);   // parent still off: nothing
       parent->SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "--on", "P.OnEnable", "C.OnEnable"}},
    {"DisableAndEnableComponent",
     [](auto& w, auto& log) {
       GameObject* go = GameObject::Create("a");
       Recorder* r = Add(go, "A");
       w.step(1);
       log.clear();
       r->SetEnabled(false);
       // Repeating the current state must be silent, hence a single OnDisable in the expected
       // list.
       r->SetEnabled(false);
       r->SetEnabled(true);
     },
     {"A.OnDisable", "A.OnEnable"}},
    {"DisabledComponentAwakesButDoesNotStart",
     [](auto& w, auto& log) {
       GameObject* go = GameObject::Create("a");
       go->SetActive(false);
       Recorder* r = Add(go, "A");
       // Disabled before its object first becomes active: activation then brings Awake but holds
       // back OnEnable and Start.
       r->SetEnabled(false);
       go->SetActive(true);
       // Two whole frames pass without a Start, which shows that it waits for the component to be
       // enabled and not just for the next frame.
       w.step(2);
       log.push_back("--enable");
       r->SetEnabled(true);
       w.step(1);
     },
     {"A.Awake", "--enable", "A.OnEnable", "A.Start"}},
    {"DestroyIsDeferredChildrenFirst",
     [](auto& w, auto& log) {
       GameObject* parent = ParentAndChild().first;
       w.step(1);
       log.clear();
       // Only schedules the destruction, so the marker is logged before any hook. The step then
       // disables parent before child, but destroys child before parent.
       engine::Object::Destroy(parent);
       log.push_back("--end of frame");
       w.step(1);
     },
     {"--end of frame", "P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}},
    {"NeverAwokenComponentGetsNoOnDestroy",
     [](auto& w, auto&) {
       GameObject* go = GameObject::Create("a");
       go->SetActive(false);
       Add(go, "A");
       // Awake never ran on this inactive object, so neither the destruction nor the following
       // frame may log anything.
       engine::Object::DestroyImmediate(go);
       w.step(1);
     },
     {}},
    {"ComponentMadeDuringUpdateStartsNextFrame",
     [](auto& w, auto& log) {
       struct Spawner : Component {
         bool done = false;
         void Update() override {
           // Without this guard frame 2 would spawn another recorder and add its hooks to the log.
           if (done) return;
           done = true;
           // Awake and OnEnable run inside this call, before "spawned" is logged and still
           // labelled R. B records frame hooks, so its absence from the rest of frame 1 shows that
           // LateUpdate waits for Start as well.
           Add(gameObject(), "B", true);
           g_log->push_back("spawned");
         }
       };
       GameObject* go = GameObject::Create("a");
       go->AddComponent<Spawner>();
       w.step(1);
       log.push_back("--frame 2");
       w.step(1);
     },
     {"R.Awake", "R.OnEnable", "spawned", "--frame 2", "B.Start", "B.Update", "B.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, RefsReadEmptyOnlyAfterDestructionHappens) {
  maw::test::TestWorld w;
  GameObject* go = GameObject::Create("a");
  engine::Ref<GameObject> ref(go);
  // Destroying the object must empty this reference too, although only the object is passed to
  // Destroy.
  engine::Ref<Recorder> comp(go->AddComponent<Recorder>());
  engine::Object::Destroy(go);
  EXPECT_TRUE(ref) << "a scheduled destruction keeps the object until the end of the frame";
  w.step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // Using an emptied reference raises an exception instead of touching the destroyed component.
  EXPECT_THROW(comp->SetEnabled(false), engine::MissingReferenceError);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  maw::test::TestWorld w;
  engine::Ref<GameObject> ref(GameObject::Create("a"));
  engine::Object::Destroy(ref.get(), 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next advance brings the total to 0.55 s and passes it.
  w.advance(0.45);
  EXPECT_TRUE(ref);
  w.advance(0.1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
  maw::test::TestWorld w;
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  engine::Ref<GameObject> obj(go);
  engine::Object::Destroy(r);
  w.step(1);
  EXPECT_TRUE(obj);
  // The raw pointer go is still usable here because only its component was destroyed.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->components().size(), 1u);  // the transform
}

TEST(Lifecycle, HookExceptionsAreLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  maw::test::TestWorld w;
  // The throwing object is created first and throws in every frame, so the counter reaches 3 only
  // if each exception is contained to its own hook.
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* c = GameObject::Create("good")->AddComponent<Counter>();
  w.step(3);
  EXPECT_EQ(c->updates, 3);
  EXPECT_TRUE(w.logs().Contains("Exception in Update"));
  EXPECT_TRUE(w.logs().Contains("boom"));
}

TEST(Lifecycle, SurvivorsOutliveSceneLoadsAndFindSearchesLoadedScenes) {
  maw::test::TestWorld w;
  GameObject* keep = GameObject::Create("Keeper");
  engine::Object::DontDestroyOnLoad(keep);
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(keep->transform());
  engine::Ref<GameObject> gone(GameObject::Create("Temp"));
  // With false, objects marked by DontDestroyOnLoad are spared along with their children. No frame
  // is stepped, so Temp must be gone as soon as the call returns.
  engine::Engine::current().world().DestroyAll(false);
  EXPECT_FALSE(gone);
  EXPECT_EQ(GameObject::Find("Keeper"), keep);
  // A slash walks from parent to child, while the bare name below finds the same nested object.
  EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
  EXPECT_EQ(GameObject::Find("Child"), child);
  child->SetActive(false);
  EXPECT_EQ(GameObject::Find("Child"), nullptr) << "Find sees active objects only";
}

}  // namespace
