/*
 * Checks single tweens: their end values, easing, timing, control through handles, global
 * operations and behaviour when the target is destroyed. The tests create game objects in a
 * simulated world, start tweens on them, step the clock by whole frames and read the values back.
 * One table-driven test runs a list of start and check pairs under several eases, sharing two
 * globals that it resets for each run. The others build their own small scenes and mostly use
 * linear eases, so that expected positions follow directly from elapsed time. Handles are read
 * after completion, kills and destruction to confirm that they turn empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  Transform* Make(const std::string& name, Vector3 position = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(position);
    return t;
  }

  // Eight frames make one second and each frame time is exact in binary, so durations such as
  // 0.25, 0.5 and 1 end precisely on a frame.
  maw::test::TestWorld w{maw::test::TestWorld::Options::EighthFrames()};
};

// ---- End values: every kind lands exactly on its end value, whatever the ease.

struct EndCase {
  // Used both in the failure trace and as the name of the game object made for the case.
  const char* name;
  // Adds whatever component the case needs, starts a 1 s tween and returns it. The duration
  // matters, because the test expects completion on the eighth frame and not before.
  std::function<Tween(GameObject*)> start;
  // Runs twice, at completion and again two frames later, so it must only read state.
  std::function<void(GameObject*)> check;
};

// Transforms renormalise every rotation they are given, so rotations match to the last bit or two.
void ExpectSame(Quaternion a, Quaternion b) {
  // The comparison is by component, so a quaternion and its negation would count as different even
  // though they describe the same rotation.
  EXPECT_NEAR(a.x, b.x, 1e-6f);
  EXPECT_NEAR(a.y, b.y, 1e-6f);
  EXPECT_NEAR(a.z, b.z, 1e-6f);
  EXPECT_NEAR(a.w, b.w, 1e-6f);
}

// Plain values with no engine object behind them, for tweens that work through a getter and a
// setter. The defaults differ from the end values used in the cases, so a tween that did nothing
// would fail.
struct Box {
  float f = 0.3f;
  int i = 3;
  Vector2 v2{0.1f, 0.2f};
  Vector3 v3{0.1f, 0.2f, 0.3f};
  Color c{0.1f, 0.2f, 0.3f, 0.4f};
};
// Global so that the getters and setters can reach it without captures. State left by one case
// would leak into the next, so the test resets it before each start.
Box g_box;
std::shared_ptr<Material> g_material;

// Compares channels exactly, with no tolerance, since a finished tween must hold the end value
// itself.
void ExpectColor(Color got, Color want) {
  EXPECT_EQ(got.r, want.r);
  EXPECT_EQ(got.g, want.g);
  EXPECT_EQ(got.b, want.b);
  EXPECT_EQ(got.a, want.a);
}

std::vector<EndCase> EndCases() {
  // Numbers like 0.7 have no exact binary form. Computing the end as start + (end - start) could
  // miss by the last bit, and the exact comparisons in the checks would show it.
  const Vector3 p{0.7f, -3.3f, 12.1f};
  return {
      {"DOMove", [=](GameObject* g) { return DOMove(g->transform(), p, 1); },
       [=](GameObject* g) { EXPECT_EQ(g->transform()->position(), p); EXPECT_EQ(g->transform()->position().x, p.x); }},
      {"DOMoveX", [](GameObject* g) { return DOMoveX(g->transform(), 0.7f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->position().x, 0.7f); }},
      {"DOMoveY", [](GameObject* g) { return DOMoveY(g->transform(), -3.3f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->position().y, -3.3f); }},
      {"DOMoveZ", [](GameObject* g) { return DOMoveZ(g->transform(), 12.1f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->position().z, 12.1f); }},
      {"DOLocalMove", [=](GameObject* g) { return DOLocalMove(g->transform(), p, 1); },
       [=](GameObject* g) {
         // Components are compared one at a time, so the check is exact whatever tolerance the
         // vector's own comparison may have.
         Vector3 l = g->transform()->localPosition();
         EXPECT_EQ(l.x, p.x);
         EXPECT_EQ(l.y, p.y);
         EXPECT_EQ(l.z, p.z);
       }},
      {"DOLocalMoveX", [](GameObject* g) { return DOLocalMoveX(g->transform(), 0.7f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->localPosition().x, 0.7f); }},
      {"DOLocalMoveY", [](GameObject* g) { return DOLocalMoveY(g->transform(), 0.7f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->localPosition().y, 0.7f); }},
      {"DOLocalMoveZ", [](GameObject* g) { return DOLocalMoveZ(g->transform(), 0.7f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->localPosition().z, 0.7f); }},
      {"DOScale", [](GameObject* g) { return DOScale(g->transform(), Vector3{0.3f, 1.7f, 2.9f}, 1); },
       [](GameObject* g) {
         Vector3 s = g->transform()->localScale();
         EXPECT_EQ(s.x, 0.3f);
         EXPECT_EQ(s.y, 1.7f);
         EXPECT_EQ(s.z, 2.9f);
       }},
      {"DOScale uniform", [](GameObject* g) { return DOScale(g->transform(), 0.3f, 1); },
       [](GameObject* g) {
         Vector3 s = g->transform()->localScale();
         EXPECT_EQ(s.x, 0.3f);
         EXPECT_EQ(s.y, 0.3f);
         EXPECT_EQ(s.z, 0.3f);
       }},
      {"DOScaleY", [](GameObject* g) { return DOScaleY(g->transform(), 0.3f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->transform()->localScale().y, 0.3f); }},
      {"DORotate", [](GameObject* g) { return DORotate(g->transform(), {10, 20, 30}, 1); },
       [](GameObject* g) { ExpectSame(g->transform()->rotation(), Quaternion::Euler(10, 20, 30)); }},
      {"DORotate beyond 360",
       [](GameObject* g) { return DORotate(g->transform(), {0, 0, 720}, 1, RotateMode::FastBeyond360); },
       [](GameObject* g) { ExpectSame(g->transform()->rotation(), Quaternion::Euler(0, 0, 720)); }},
      {"DOLocalRotate", [](GameObject* g) { return DOLocalRotate(g->transform(), {90, 0, 0}, 1); },
       [](GameObject* g) { ExpectSame(g->transform()->localRotation(), Quaternion::Euler(90, 0, 0)); }},
      {"DOShakeRotation", [](GameObject* g) { return DOShakeRotation(g->transform(), 1, 40.0f); },
       [](GameObject* g) { ExpectSame(g->transform()->localRotation(), Quaternion::Euler(5, 6, 7)); }},
      {"DOPath", [](GameObject* g) { return DOPath(g->transform(), {{1, 0, 0}, {0.3f, 0.7f, 9.1f}}, 1); },
       [](GameObject* g) {
         // The end of a path is its last waypoint; the first one is only passed through.
         Vector3 q = g->transform()->position();
         EXPECT_EQ(q.x, 0.3f);
         EXPECT_EQ(q.y, 0.7f);
         EXPECT_EQ(q.z, 9.1f);
       }},
      {"DOSizeDelta",
       [](GameObject* g) { return DOSizeDelta(static_cast<RectTransform*>(g->transform()), {33.3f, 0.7f}, 1); },
       [](GameObject* g) {
         // The cast relies on the test creating its objects with a rect transform.
         Vector2 s = static_cast<RectTransform*>(g->transform())->sizeDelta();
         EXPECT_EQ(s.x, 33.3f);
         EXPECT_EQ(s.y, 0.7f);
       }},
      {"To float", [](GameObject*) { return Tweens::To([] { return g_box.f; }, [](float v) { g_box.f = v; }, 0.7f, 1); },
       [](GameObject*) { EXPECT_EQ(g_box.f, 0.7f); }},
      {"To int", [](GameObject*) { return Tweens::To([] { return g_box.i; }, [](int v) { g_box.i = v; }, 77, 1); },
       [](GameObject*) { EXPECT_EQ(g_box.i, 77); }},
      {"To Vector2",
       [](GameObject*) {
         return Tweens::To([] { return g_box.v2; }, [](Vector2 v) { g_box.v2 = v; }, Vector2{0.7f, 0.9f}, 1);
       },
       [](GameObject*) {
         EXPECT_EQ(g_box.v2.x, 0.7f);
         EXPECT_EQ(g_box.v2.y, 0.9f);
       }},
      {"To Vector3",
       [](GameObject*) {
         return Tweens::To([] { return g_box.v3; }, [](Vector3 v) { g_box.v3 = v; }, Vector3{0.7f, 0.9f, 1.1f}, 1);
       },
       [](GameObject*) {
         EXPECT_EQ(g_box.v3.x, 0.7f);
         EXPECT_EQ(g_box.v3.y, 0.9f);
         EXPECT_EQ(g_box.v3.z, 1.1f);
       }},
      {"To Color",
       [](GameObject*) {
         return Tweens::To([] { return g_box.c; }, [](Color v) { g_box.c = v; }, Color{0.7f, 0.9f, 0.3f, 0.11f}, 1);
       },
       [](GameObject*) {
         EXPECT_EQ(g_box.c.r, 0.7f);
         EXPECT_EQ(g_box.c.g, 0.9f);
         EXPECT_EQ(g_box.c.b, 0.3f);
         EXPECT_EQ(g_box.c.a, 0.11f);
       }},
      {"DOColor image", [](GameObject* g) { return DOColor(g->AddComponent<Image>(), {0.7f, 0.1f, 0.3f, 0.9f}, 1); },
       [](GameObject* g) { ExpectColor(g->GetComponent<Image>()->color(), {0.7f, 0.1f, 0.3f, 0.9f}); }},
      {"DOFade text",
       [](GameObject* g) {
         // The colour is set beforehand so the check can show that fading changes alpha alone and
         // leaves red, green and blue as they were.
         auto* text = g->AddComponent<Text>();
         text->SetColor({0.2f, 0.4f, 0.6f, 1});
         return DOFade(text, 0.11f, 1);
       },
       [](GameObject* g) { ExpectColor(g->GetComponent<Text>()->color(), {0.2f, 0.4f, 0.6f, 0.11f}); }},
      {"DOFontSize", [](GameObject* g) { return DOFontSize(g->AddComponent<Text>(), 37, 1); },
       [](GameObject* g) { EXPECT_EQ(g->GetComponent<Text>()->fontSize(), 37); }},
      {"DOFillAmount", [](GameObject* g) { return DOFillAmount(g->AddComponent<Image>(), 0.3f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->GetComponent<Image>()->fillAmount(), 0.3f); }},
      {"DOFade canvas group", [](GameObject* g) { return DOFade(g->AddComponent<CanvasGroup>(), 0.3f, 1); },
       [](GameObject* g) { EXPECT_EQ(g->GetComponent<CanvasGroup>()->alpha(), 0.3f); }},
      {"DOColor material", [](GameObject*) { return DOColor(g_material, {0.7f, 0.1f, 0.3f, 0.9f}, 1); },
       [](GameObject*) { ExpectColor(g_material->color(), {0.7f, 0.1f, 0.3f, 0.9f}); }},
      {"DOFade material", [](GameObject*) { return DOFade(g_material, 0.11f, "_Tint", 1); },
       [](GameObject*) { EXPECT_EQ(g_material->GetColor("_Tint").a, 0.11f); }},
      {"DOFloat material", [](GameObject*) { return DOFloat(g_material, 0.37f, "_Angle", 1); },
       [](GameObject*) { EXPECT_EQ(g_material->GetFloat("_Angle"), 0.37f); }},
      {"Sequence",
       [](GameObject* g) {
         // Both halves move the same x, so the result must be the end of the second one. Together
         // they last 1 s, like the other cases.
         Sequence s = Sequence::Create();
         s.Append(DOMoveX(g->transform(), 0.7f, 0.5f)).Append(DOMoveX(g->transform(), 0.3f, 0.5f));
         return s;
       },
       [](GameObject* g) { EXPECT_EQ(g->transform()->position().x, 0.3f); }},
  };
}

TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValue) {
  // The eases differ in how they approach the end: OutBack and OutElastic overshoot it, OutBounce
  // falls back from it, and InExpo covers most of the way in the last moments. None of that may
  // show in the final value.
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::OutBounce,
                    Ease::InExpo, Ease::InOutCirc}) {
    for (const EndCase& c : EndCases()) {
      SCOPED_TRACE(std::string(c.name) + " / " + Easing::Name(ease));
      // A fresh box and material for each run; otherwise a later run would start from the end
      // values of the previous one and prove nothing.
      g_box = Box{};
      g_material = std::make_shared<Material>("Maw/Lit");
      GameObject* g = GameObject::Create(c.name, /*rect=*/true);
      g->transform()->SetPosition({0.1f, 0.2f, 0.3f});
      // The shake case expects to finish on this rotation, because a shake returns to where it
      // began. The same numbers must stand in both places.
      g->transform()->SetLocalRotation(Quaternion::Euler(5, 6, 7));
      bool completed = false;
      Tween t = c.start(g);
      ASSERT_TRUE(t.IsActive());
      // A second handle on the same core, needed because the cases return the general Tween type
      // while the ease is set through Tweener.
      Tweener settings(t.core());
      // Sequences are left out here; the two moves in the sequence case keep the eases they were
      // created with.
      if (!t.core()->isSequence()) settings.SetEase(ease);
      settings.OnComplete([&] { completed = true; });
      // Seven frames are 0.875 s, one short of the end. Completion must come with the eighth frame
      // and not earlier.
      w.step(7);
      EXPECT_FALSE(completed);
      w.step(1);
      EXPECT_TRUE(completed);
      EXPECT_FALSE(t.IsActive()) << "auto-killed at completion";
      c.check(g);
      // Two more frames show that nothing writes to the target after the tween has gone.
      w.step(2);
      c.check(g);
      // Removed at once so that objects do not pile up over all the eases and cases.
      Object::DestroyImmediate(g);
    }
  }
}

// ---- Eases shape the way there.

TEST_F(TweenTest, EaseShapesIntermediateValues) {
  struct Case {
    // The expected positions are 10 times the ease at half time: InQuad 0.5² = 0.25, OutQuad 1 -
    // 0.5² = 0.75, InCubic 0.5³ = 0.125. OutBounce is in its second arc there: 7.5625 × (0.5 -
    // 1.5/2.75)² + 0.75 = 0.765625.
    Ease ease;
    float atHalf;
  };
  for (Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::InQuad, 2.5f}, Case{Ease::OutQuad, 7.5f},
                 Case{Ease::InCubic, 1.25f}, Case{Ease::OutBounce, 7.65625f}}) {
    SCOPED_TRACE(Easing::Name(c.ease));
    Transform* t = Make("t");
    DOMoveX(t, 10, 1).SetEase(c.ease);
    w.step(4);
    EXPECT_NEAR(t->position().x, c.atHalf, 1e-4f);
    Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
  Transform* t = Make("t");
  // No ease is set on purpose. Halfway through, OutQuad gives 7.5 where a linear tween would give
  // 5.
  DOMoveX(t, 10, 1);
  w.step(4);
  EXPECT_NEAR(t->position().x, 7.5f, 1e-5f);
}

// ---- Timing: delay, loops, speed, relative ends, unscaled time, the creation frame.

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  Transform* t = Make("t");
  bool started = false;
  DOMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  // 0.375 s, still inside the half-second delay.
  w.step(3);
  EXPECT_FALSE(started);
  t->SetPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  // The delay ends exactly on this frame. The tween starts and reads 6 as its start, but has no
  // running time yet, so x does not move.
  w.step(1);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(t->position().x, 6.0f);
  // Half of the way from 6 to 10. A start value read at creation would have given 5 here.
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int aSteps = 0;
  Tweener ta = DOMoveX(a, 8, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart).OnStepComplete([&] { ++aSteps; });
  DOMoveX(b, 8, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
  // Both are 0.25 s into their second loop. The restarting one has begun again from 0 and is at 2;
  // the yoyo one is coming back from 8 and is at 6.
  w.step(10);  // 1.25 s
  EXPECT_FLOAT_EQ(a->position().x, 2.0f);
  EXPECT_FLOAT_EQ(b->position().x, 6.0f);
  EXPECT_EQ(ta.CompletedLoops(), 1);
  EXPECT_EQ(aSteps, 1);
  // The last restart loop stays at its end value instead of rewinding, and its step callback has
  // run for that loop too. The yoyo tween has just finished its way back.
  w.step(6);   // 2 s
  EXPECT_FLOAT_EQ(a->position().x, 8.0f);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(aSteps, 2);
  EXPECT_FLOAT_EQ(b->position().x, 0.0f);
  w.step(8);   // 3 s: odd number of yoyo loops ends at the end value
  EXPECT_FLOAT_EQ(b->position().x, 8.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform* t = Make("t");
  bool completed = false;
  Tweener tw = DOMoveX(t, 8, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
  w.advance(100);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_FALSE(completed);
  // 100 s divided into loops of 0.5 s.
  EXPECT_EQ(tw.CompletedLoops(), 200);
  tw.Complete();  // no effect on endless loops
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tw.IsActive());
}

TEST_F(TweenTest, RelativeAndSpeedBased) {
  Transform* a = Make("a", {2, 0, 0});
  Transform* b = Make("b");
  DOMoveX(a, 5, 1).SetRelative().SetEase(Ease::Linear);
  // With SetSpeedBased the last argument is a speed, not a time. The distance is √(6² + 8²) = 10,
  // so at 5 units per second the duration becomes 2 s.
  Tweener tb = DOMove(b, {6, 8, 0}, 5).SetSpeedBased().SetEase(Ease::Linear);  // 10 units at 5 per second
  // After 1 s the relative move has ended at 2 + 5 = 7, and the speed-based one is halfway.
  w.step(8);
  EXPECT_FLOAT_EQ(a->position().x, 7.0f);
  EXPECT_FLOAT_EQ(tb.Duration(), 2.0f);
  EXPECT_NEAR(b->position().x, 3.0f, 1e-5f);
  w.step(8);
  EXPECT_EQ(b->position(), Vector3(6, 8, 0));
  EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
  Transform* scaled = Make("scaled");
  Transform* unscaled = Make("unscaled");
  DOMoveX(scaled, 8, 1).SetEase(Ease::Linear);
  DOMoveX(unscaled, 8, 1).SetEase(Ease::Linear).SetUpdate(true);
  // Set before the first frame, so the scaled tween gets no time at all while the other runs on
  // real frame time.
  Time::SetTimeScale(0.0f);
  w.step(4);
  EXPECT_FLOAT_EQ(scaled->position().x, 0.0f);
  EXPECT_FLOAT_EQ(unscaled->position().x, 4.0f);
  Time::SetTimeScale(0.5f);
  // Four frames are 0.5 s of real time but only 0.25 s at half speed, which takes the scaled tween
  // to 2.
  w.step(4);
  EXPECT_FLOAT_EQ(scaled->position().x, 2.0f);
}

// A component that starts a tween in its first Update, the way game code does.
class StartsTween : public Component {
 public:
  std::function<void()> onFirstUpdate;

 protected:
  void Update() override {
    // The member is emptied before the function is called, so it runs only once, and a new
    // function assigned from inside the call would be kept for the next Update.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
};

TEST_F(TweenTest, TweenMadeDuringUpdateCountsFromThatFrame) {
  Transform* t = Make("t");
  auto* c = t->gameObject()->AddComponent<StartsTween>();
  c->onFirstUpdate = [t] { DOMoveX(t, 8, 1).SetEase(Ease::Linear); };
  // Update creates the tween during this frame. If the frame's time were credited to it, x would
  // already be 1 and each later position would be one unit ahead.
  w.step(1);
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);  // started this frame, no time has passed for it yet
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 4.0f);
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
}

// ---- Control through the handle.

TEST_F(TweenTest, HandleReadsEmptyWhenKilledOrFinished) {
  Tweener none;
  EXPECT_FALSE(none);
  none.Kill();  // harmless
  // Setters on an empty handle must still return something that can be chained.
  none.SetEase(Ease::InQuad).OnComplete([] {});

  Transform* t = Make("t");
  Tweener a = DOMoveX(t, 8, 0.5f);
  // Copies refer to the same tween rather than duplicating it, so both turn empty when it
  // finishes.
  Tweener copy = a;
  EXPECT_TRUE(a);
  EXPECT_TRUE(copy == a);
  w.step(4);
  EXPECT_FALSE(a);
  EXPECT_FALSE(copy);

  // Without auto-kill a finished tween stays alive and complete, which is what lets it be
  // restarted. It remains until it is killed explicitly.
  Tweener kept = DOMoveX(t, 0, 0.5f).SetAutoKill(false);
  w.step(4);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(kept.IsPlaying());
  kept.Restart();
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);
  kept.Kill();
  EXPECT_FALSE(kept);
}

TEST_F(TweenTest, PausePlayRestartKillComplete) {
  Transform* t = Make("t");
  int completes = 0, kills = 0;
  Tweener tw = DOMoveX(t, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  w.step(2);
  tw.Pause();
  EXPECT_FALSE(tw.IsPlaying());
  // Time spent paused does not count: x is still 2 after these frames, and playing on adds two
  // more units for two more frames.
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
  tw.Play();
  w.step(2);
  EXPECT_FLOAT_EQ(t->position().x, 4.0f);
  // The start value is written back by the call itself, before the next frame runs.
  tw.Restart();
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);
  w.step(2);
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
  // With auto-kill on, completing also ends the tween, so both the completion and the kill
  // callback fire, once each.
  tw.Complete();
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tw);

  Tweener k = DOMoveX(t, 0, 1).OnComplete([&] { ++completes; });
  w.step(2);
  float mid = t->position().x;
  // A plain kill leaves the value partway and does not count as a completion.
  k.Kill();
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, mid);
  EXPECT_EQ(completes, 1);

  // Kill(true) completes first: the end value is applied and the callback fires, all without a
  // frame being stepped.
  DOMoveX(t, 3, 1).OnComplete([&] { ++completes; }).Kill(true);
  EXPECT_FLOAT_EQ(t->position().x, 3.0f);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensSafely) {
  Transform* t = Make("t");
  Transform* u = Make("u");
  int updates = 0, kills = 0;
  // Declared on its own first, because the callback captures it by reference and the handle is
  // assigned only after the callback has been attached.
  Tweener self;
  self = DOMoveX(t, 8, 1).OnUpdate([&] {
    // The tween is killed from inside its own update. The count must stay at 2 and the kill
    // callback must run just once.
    if (++updates == 2) self.Kill();
  }).OnKill([&] { ++kills; });
  // A completion that chains the next tween and one that clears everything else.
  DOMoveX(u, 1, 0.25f).SetEase(Ease::Linear).OnComplete([u] { DOMoveX(u, 5, 0.5f).SetEase(Ease::Linear); });
  w.step(8);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(u->position().x, 5.0f);

  Tweener loop = DOMoveY(t, 8, 0.25f).SetLoops(-1);
  // Kills everything from a completion callback, while the engine is still going through its
  // tweens, including the endless one made just before.
  DOMoveZ(t, 8, 0.25f).OnComplete([] { Tweens::KillAll(); });
  w.step(3);
  EXPECT_FALSE(loop);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Restarting from its own completion (auto-kill off) plays it again.
  int runs = 0;
  Tweener again;
  again = DOMoveX(u, 0, 0.25f).SetAutoKill(false).OnComplete([&] {
    // The first two completions restart the tween and the third lets it rest. Three runs of 0.25 s
    // fit well within the ten frames.
    if (++runs < 3) again.Restart();
  });
  w.step(10);
  EXPECT_EQ(runs, 3);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  Transform* t = Make("t");
  // The callback throws on each update. The exception must not escape the step, stop the tween or
  // keep the value from reaching its end.
  DOMoveX(t, 8, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
  w.step(4);
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  EXPECT_TRUE(w.logs().Contains("boom"));
}

// ---- Global operations.

TEST_F(TweenTest, KillAllLeavesValuesWhereTheyWere) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int completes = 0;
  DOMoveX(a, 8, 1).OnComplete([&] { ++completes; });
  Sequence s = Sequence::Create();
  s.Append(DOMoveY(b, 8, 1)).AppendCallback([&] { ++completes; });
  w.step(3);
  Vector3 pa = a->position(), pb = b->position();
  // Two are counted, the single tween and the sequence; the tween nested in the sequence is not
  // counted separately.
  EXPECT_EQ(Tweens::KillAll(), 2);
  w.step(10);
  EXPECT_EQ(a->position(), pa);
  EXPECT_EQ(b->position(), pb);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_FALSE(s);
}

TEST_F(TweenTest, CompleteAllFiresEveryCompletionOnce) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  std::vector<std::string> fired;
  DOMoveX(a, 8, 1).OnComplete([&] { fired.push_back("a"); });
  // After two frames this one is still waiting out its 1 s delay, yet CompleteAll must take it to
  // its end value as well.
  DOScale(b, 3.0f, 2).SetDelay(1).OnComplete([&] { fired.push_back("b"); });
  Tweener kept = DOMoveY(a, 4, 1).SetAutoKill(false).OnComplete([&] { fired.push_back("kept"); });
  Sequence s = Sequence::Create();
  s.Append(DOMoveZ(b, 5, 1).OnComplete([&] { fired.push_back("nested"); }))
      .AppendCallback([&] { fired.push_back("inner callback"); })
      .OnComplete([&] { fired.push_back("sequence"); });
  Tweener endless = DORotate(a, {0, 90, 0}, 1).SetLoops(-1);
  w.step(2);
  Tweens::CompleteAll();
  // The order is that of creation. The callbacks belonging to the sequence's content stay silent,
  // just as with Complete() without an argument, and the endless tween is passed over.
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "kept", "sequence"}));
  EXPECT_FLOAT_EQ(a->position().x, 8.0f);
  EXPECT_FLOAT_EQ(a->position().y, 4.0f);
  EXPECT_FLOAT_EQ(b->localScale().x, 3.0f);
  EXPECT_FLOAT_EQ(b->position().z, 5.0f);
  // The tween with auto-kill off is still alive but already complete, so a second call must not
  // fire its completion again. The count stays at four.
  Tweens::CompleteAll();
  w.step(20);
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, KillByTargetAndCounts) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Box owner;
  GameObject* keeper = GameObject::Create("keeper");
  DOMoveX(a, 8, 1);
  DOScale(a, 2.0f, 1);
  DOMoveX(b, 8, 1);
  Tweener paused = DOMoveY(b, 8, 1);
  paused.Pause();
  // A value tween works only through its two functions, so SetTarget is what makes it findable by
  // object.
  Tweens::To([&] { return owner.f; }, [&](float v) { owner.f = v; }, 1.0f, 1).SetTarget(keeper);
  // Five tweens were made and one is paused, so four are playing and five are active.
  EXPECT_EQ(Tweens::PlayingCount(), 4);
  EXPECT_EQ(Tweens::ActiveCount(), 5);
  EXPECT_EQ(Tweens::Kill(a->gameObject()), 2);  // a game object matches its transform's tweens
  EXPECT_EQ(Tweens::Kill(keeper), 1);
  // Both tweens on b go, the paused one too. With the two on a and the one on keeper, that
  // accounts for all five.
  EXPECT_EQ(Tweens::Kill(b), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- Targets that die mid-tween (run under the sanitizer build).

TEST_F(TweenTest, DestroyedTargetIsDroppedQuietly) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int callbacks = 0;
  Tweener ta = DOMoveX(a, 8, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
    ++callbacks;
  });
  Tweener tb = DOScale(b, 2.0f, 1);
  // A value tween whose setter writes into a component: SetTarget ties it to that component's life.
  auto* holder = GameObject::Create("holder")->AddComponent<StartsTween>();
  std::string* name = nullptr;
  // The setter goes through holder, so a call after its destruction would read freed memory. The
  // tween has to be dropped before it is next applied.
  Tweener tc = Tweens::To([] { return 0.0f; }, [holder, &name](float) { name = const_cast<std::string*>(&holder->name()); },
                          1.0f, 1)
                   .SetTarget(holder);
  w.step(2);
  // Updates have already been counted while the targets were alive. From here on only calls made
  // after the destruction would show.
  callbacks = 0;
  // Covers both ways of destroying, at once and at the end of the frame. In either case the tween
  // goes without any callback, not even OnKill, since callbacks may refer to what was just
  // destroyed.
  Object::DestroyImmediate(a->gameObject());
  Object::Destroy(b->gameObject());  // at the end of this frame
  Object::DestroyImmediate(holder->gameObject());
  w.step(8);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(ta);
  EXPECT_FALSE(tb);
  EXPECT_FALSE(tc);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetInsideSequenceIsSkipped) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int done = 0;
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(a, 8, 0.5f)).Append(DOMoveX(b, 8, 0.5f)).OnComplete([&] { ++done; });
  w.step(1);
  // The first target dies while its own move is running. The sequence must carry on to b's move
  // and complete once, instead of ending with the lost target.
  Object::DestroyImmediate(a->gameObject());
  w.step(8);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(b->position().x, 8.0f);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
  Tweener kept;
  {
    // A second world inside its own scope, so the engine state that the handle refers to is gone
    // before the handle is.
    maw::test::TestWorld other;
    Transform* t = GameObject::Create("t")->transform();
    // A 10 s tween, still active when the scope closes, so it is the end of the world and not
    // completion that empties the handle.
    kept = DOMoveX(t, 1, 10);
    other.step(2);
    EXPECT_TRUE(kept);
  }
  // The handle must notice that its tween no longer exists, and Kill on it must then do nothing.
  EXPECT_FALSE(kept);
  kept.Kill();
}

}  // namespace
