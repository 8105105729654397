// Pointer events: hit order, clicks, drags, enter/exit, event triggers and what blocks ray casts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "support/UiObjects.h"

namespace {

using namespace engine;

// Overlay canvas on a 1080 x 1920 screen: canvas point (0, 0) is pixel (540, 960).
constexpr Vector2 kCentre{540, 960};

using maw::test::MakeCanvas;
using maw::test::MakeImage;

// Casts at a point given from the canvas centre and keeps just the object names, in the order the
// cast returned them (topmost first). For example {55, 55} becomes pixel (595, 1015). The sum only
// works for canvases with one unit per pixel, as on the 1080 x 1920 screen.
std::vector<std::string> HitNames(Vector2 canvasPoint) {
  std::vector<std::string> out;
  for (const RaycastResult& r : EventSystem::RaycastAll(kCentre + canvasPoint)) out.push_back(r.gameObject->name());
  return out;
}

// Logs each pointer event it receives as "object:event", so a test can compare whole sequences.
// Because it implements the drag interfaces as well as the press and click ones, it takes drags
// itself instead of leaving them to an object above it.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  std::vector<Vector2> dragDeltas;
  int64_t lastClickFrame = -1;

  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override {
    Add("click");
    lastClickFrame = Time::frameCount();
  }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  // Adds the pointer's x in screen pixels, cut to an integer, so the entry shows where the drag
  // began and can still be compared as text.
  void OnBeginDrag(PointerEventData& e) override { Add("begin@" + std::to_string(static_cast<int>(e.position.x))); }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    dragDeltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const std::string& s) { log.push_back(gameObject()->name() + ":" + s); }
};

// Picks the entries whose event starts with kind, in log order. The colon anchors the match: "end"
// does not find "Pad:begin@570", while "begin" finds it in spite of the position at its end.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.find(":" + kind) != std::string::npos) out.push_back(l);
  return out;
}

TEST(UiEventSystem, RaycastsReturnTopmostFirstAcrossSiblingsAndCanvases) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  MakeImage("A", canvas, {0, 0}, {200, 200});
  Image* b = MakeImage("B", canvas, {50, 50}, {200, 200});  // later sibling: drawn over A
  MakeImage("BChild", b->gameObject(), {0, 0}, {20, 20});
  // A covers -100..100 on both axes, B -50..150, and BChild, centred on B, 40..60, so {55, 55}
  // lies in all three. A child comes before its parent, and a later sibling before an earlier one.
  EXPECT_EQ(HitNames({55, 55}), (std::vector<std::string>{"BChild", "B", "A"}));
  // B starts at -50, which leaves A alone at -80.
  EXPECT_EQ(HitNames({-80, -80}), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(HitNames({500, 0}).empty());

  // A nested canvas with its own, higher sorting draws over later siblings of its parent canvas...
  GameObject* popup = GameObject::Create("Popup", true);
  popup->transform()->SetParent(canvas->transform(), false);
  // As first sibling the popup would be drawn under A and B by hierarchy alone, so only its
  // sorting order of 5 can bring P to the front.
  popup->transform()->SetSiblingIndex(0);
  auto* nested = popup->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  MakeImage("P", popup, {60, 60}, {50, 50});
  EXPECT_EQ(HitNames({60, 60}).front(), "P");
  // ...and a root canvas with a higher order draws over both; equal orders follow the hierarchy.
  GameObject* top = MakeCanvas("Top");
  top->GetComponent<Canvas>()->SetSortingOrder(6);
  MakeImage("T", top, {55, 55}, {10, 10});
  GameObject* late = MakeCanvas("Late");
  late->GetComponent<Canvas>()->SetSortingOrder(6);
  MakeImage("L", late, {55, 55}, {10, 10});
  // T and L both have order 6, and L's canvas was created later, so it wins the tie. P follows
  // with 5, then the images of the first canvas, whose order was left alone.
  EXPECT_EQ(HitNames({55, 55}), (std::vector<std::string>{"L", "T", "P", "BChild", "B", "A"}));
}

// What lies above a nested canvas is kept between ray casts: moving the canvas under another one, switching
// the ray caster or the group above it, or disabling the canvas above must all show at once.
TEST(UiEventSystem, ANestedCanvasFollowsWhatIsAboveIt) {
  maw::test::TestWorld w;
  GameObject* outer = MakeCanvas("Outer");
  outer->GetComponent<Canvas>()->SetSortingOrder(7);
  GameObject* holder = GameObject::Create("Holder");  // a plain transform between the two canvases
  GameObject* inner = GameObject::Create("Inner", true);
  // Holder carries no canvas, so the nested canvas has none above it yet and counts as a root.
  inner->transform()->SetParent(holder->transform(), false);
  auto* nested = inner->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(3);
  MakeImage("Img", inner, {0, 0}, {100, 100});
  w.step();
  EXPECT_TRUE(nested->isRootCanvas());
  EXPECT_TRUE(HitNames({0, 0}).empty()) << "no ray caster above it yet";

  // Keeping the world position leaves Img under the same screen point. No step follows: the root
  // canvas, the sorting and the hits all have to be right on the next query.
  holder->transform()->SetParent(outer->transform(), true);
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), outer->GetComponent<Canvas>());
  EXPECT_EQ(nested->effectiveSortingOrder(), 3) << "its own sorting";
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Img"}));

  // The group sits on Holder, between the two canvases, so its flag has to be found on the way up
  // from the inner canvas to the outer one.
  auto* group = holder->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(HitNames({0, 0}).empty());
  group->SetBlocksRaycasts(true);
  EXPECT_EQ(HitNames({0, 0}).size(), 1u);
  // The inner canvas has no ray caster of its own and is hit through the outer one's. Switching
  // that off hides Img, although both canvases stay enabled.
  outer->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_TRUE(HitNames({0, 0}).empty());
  outer->GetComponent<GraphicRaycaster>()->SetEnabled(true);

  nested->SetOverrideSorting(false);
  EXPECT_EQ(nested->effectiveSortingOrder(), 7) << "drawn in the outer canvas's batch";
  // With the outer canvas disabled, the inner one becomes a root and its own order of 3 counts
  // again, even though override sorting is still off.
  outer->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), nested);
  EXPECT_EQ(nested->effectiveSortingOrder(), 3);
}

// A graphic's own hit test may cast rays itself: the outer cast's answer stays whole.
TEST(UiEventSystem, ARayCastFromInsideARayCastLeavesTheOuterOneWhole) {
  struct Nosy : Image {
    mutable size_t innerHits = 0;
    bool IsRaycastLocationValid(Vector2 p, Camera* cam) const override {
      // The inner cast must aim outside this graphic. It covers -50..50 around the centre, and a
      // cast that reached this test again would call itself without end.
      innerHits = EventSystem::RaycastAll(kCentre + Vector2{300, 0}).size();
      return Image::IsRaycastLocationValid(p, cam);
    }
  };
  maw::test::TestWorld w;
  GameObject* base = MakeCanvas("Base");
  MakeImage("Under", base, {0, 0}, {100, 100});
  MakeImage("Far", base, {300, 0}, {50, 50});
  GameObject* top = MakeCanvas("Top");
  top->GetComponent<Canvas>()->SetSortingOrder(1);
  GameObject* nosy = MakeImage("Nosy", top, {0, 0}, {100, 100})->gameObject();
  // DestroyImmediate rather than Destroy: the plain Image has to be gone before Nosy joins the
  // same object, so that only Nosy's override answers for it.
  Object::DestroyImmediate(nosy->GetComponent<Image>());
  auto* n = nosy->AddComponent<Nosy>();
  MakeImage("Over", top, {0, 0}, {100, 100});
  MakeImage("Beside", top, {-300, 0}, {50, 50});
  // Top has the higher order, so its two images come before Under. Far, found by the inner cast,
  // must not leak into this list.
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Over", "Nosy", "Under"}));
  // At {300, 0} the inner cast meets Far alone, which covers 275..325; Beside lies on the other
  // side, at -300.
  EXPECT_EQ(n->innerHits, 1u);
}

TEST(UiEventSystem, WhatIsNotHit) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  // Target is the first of the images stacked on this spot. Each later one would be listed before
  // it if it could be hit, so a result of Target alone rules them all out.
  MakeImage("Target", canvas, {0, 0}, {100, 100});
  Image* noTarget = MakeImage("NoTarget", canvas, {0, 0}, {100, 100});
  noTarget->SetRaycastTarget(false);
  Image* disabled = MakeImage("Disabled", canvas, {0, 0}, {100, 100});
  disabled->SetEnabled(false);
  MakeImage("Inactive", canvas, {0, 0}, {100, 100})->gameObject()->SetActive(false);
  Image* grouped = MakeImage("Grouped", canvas, {0, 0}, {100, 100});
  // The group's flag covers its own object and everything below it, so GroupedChild is passed over
  // too, although nothing is set on the child.
  grouped->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  MakeImage("GroupedChild", grouped->gameObject(), {0, 0}, {100, 100});
  // A mask clips its children for hits: inside the mask they are hit, outside not.
  Image* maskImage = MakeImage("Mask", canvas, {300, 0}, {100, 100});
  // Hiding the mask graphic affects drawing only: the mask still clips, and its image is still
  // hit, as the "Mask" entry below shows.
  maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  MakeImage("Clipped", maskImage->gameObject(), {0, 0}, {300, 300});
  // A canvas without a ray caster (a world label, say) is never hit.
  GameObject* labels = MakeCanvas("Labels", false);
  // With order 10 the label would head the list if its canvas took part in ray casts.
  labels->GetComponent<Canvas>()->SetSortingOrder(10);
  MakeImage("Label", labels, {0, 0}, {100, 100});

  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Target"}));
  EXPECT_EQ(HitNames({300, 0}), (std::vector<std::string>{"Clipped", "Mask"}));
  // Clipped reaches 150 up from the centre line but the mask only 50, so y = 120 is within the
  // child and cut off by its parent.
  EXPECT_TRUE(HitNames({300, 120}).empty());  // inside Clipped, outside the mask
}

TEST(UiEventSystem, ButtonClickThroughScriptedPointerReachesTheSameFramesUpdates) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Btn", canvas, {100, -200}, {160, 80});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  int64_t clickFrame = -1;
  button->onClick.AddListener([&] {
    ++clicks;
    clickFrame = Time::frameCount();
  });
  struct Watcher : Component {
    int64_t* clickFrame = nullptr;
    int64_t seenInFrame = -1;
    void Update() override {
      // Matches only if the click handler ran earlier in this same frame, so pointer events have
      // to be handed out before components update. With the order reversed the click would be
      // noticed a frame late or not at all, and seenInFrame would stay at -1.
      if (*clickFrame == Time::frameCount()) seenInFrame = Time::frameCount();
    }
  };
  auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
  watcher->clickFrame = &clickFrame;

  w.pointerDown(kCentre + Vector2{100, -200});
  w.step();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // The press alone selects the button; no click has happened yet.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
  // The release is 20 to the right of the press and 10 above it, still within the button's 20..180
  // by -240..-160, so a small slip of the finger keeps the click.
  w.pointerUp(kCentre + Vector2{120, -190});
  w.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(watcher->seenInFrame, clickFrame);

  // Not interactable: no click.
  button->SetInteractable(false);
  w.tap(kCentre + Vector2{100, -200});
  w.step();
  EXPECT_EQ(clicks, 1);

  // Off the button the pointer is not over UI.
  w.pointerMove(kCentre + Vector2{-400, 700});
  w.step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST(UiEventSystem, ClickOnlyWhenPressAndReleaseLandOnTheSameElement) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* a = MakeImage("A", canvas, {-200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
  auto* b = MakeImage("B", canvas, {200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
  auto* parent = MakeImage("Parent", canvas, {0, 400}, {300, 300})->gameObject()->AddComponent<Recorder>();
  MakeImage("Child", parent->gameObject(), {0, 0}, {50, 50});

  w.pointerDown(kCentre + Vector2{-200, 0});
  w.step();
  // The finger goes from A to B and lifts there. A gets the release because it took the press, but
  // neither gets a click, since press and release landed on different elements.
  w.pointerUp(kCentre + Vector2{200, 0});
  w.step();
  EXPECT_EQ(Only(a->log, "click").size(), 0u);
  EXPECT_EQ(Only(b->log, "click").size(), 0u);
  EXPECT_EQ(Only(a->log, "up").size(), 1u);  // the pressed element still hears the release
  EXPECT_EQ(Only(b->log, "down").size(), 0u);

  // A press on a child without handlers goes to the nearest handler above it.
  w.tap(kCentre + Vector2{0, 400});
  w.step();
  EXPECT_EQ(Only(parent->log, "click").size(), 1u);

  // Press and release within one frame still make a click.
  w.pointerDown(kCentre + Vector2{200, 0});
  w.pointerUp(kCentre + Vector2{200, 0});
  w.step();
  EXPECT_EQ(Only(b->log, "click").size(), 1u);
}

TEST(UiEventSystem, DragsStartPastTheThresholdAndReportFrameDeltas) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* pad = MakeImage("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<Recorder>();
  Vector2 p = kCentre;
  w.pointerDown(p);
  w.step();
  w.pointerMove(p + Vector2{4, 0});  // under the 10 px threshold
  w.step();
  EXPECT_TRUE(Only(pad->log, "begin").empty());
  // Now 30 pixels from the press, past the threshold. The drag begins at pixel 540 + 30 = 570, and
  // OnDrag follows in the same frame.
  w.pointerMove(p + Vector2{30, 0});
  w.step();
  w.pointerMove(p + Vector2{50, 20});
  w.step();
  w.step();  // not moving: no drag event
  w.pointerUp(p + Vector2{50, 20});
  w.step();
  EXPECT_EQ(Only(pad->log, "begin"), (std::vector<std::string>{"Pad:begin@570"}));
  ASSERT_EQ(pad->dragDeltas.size(), 2u);
  // The delta is counted from the previous frame's position, not from the press: 30 - 4 = 26. The
  // 4 pixels moved under the threshold are not reported later. The next delta is 50 - 30 = 20
  // across and 20 up.
  EXPECT_TRUE(pad->dragDeltas[0] == Vector2(26, 0));
  EXPECT_TRUE(pad->dragDeltas[1] == Vector2(20, 20));
  EXPECT_EQ(Only(pad->log, "end").size(), 1u);
  // Dragging the pressed element itself keeps its click.
  EXPECT_EQ(Only(pad->log, "click").size(), 1u);

  // A drag handled above the pressed element (a scroll view around a button) takes the click away.
  Image* view = MakeImage("View", canvas, {0, -600}, {400, 400});
  // The button handles no drag, so the search for a drag handler goes up to this ScrollRect. Drag
  // and press then belong to different objects, which is the case that cancels the click.
  view->gameObject()->AddComponent<ScrollRect>();
  auto* btn = MakeImage("Btn", view->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  w.pointerDown(kCentre + Vector2{0, -600});
  w.step();
  // Moves 40 pixels up, past the threshold but still within the button's 50 from its centre. The
  // release is back at the press point, so the click is lost to the drag and not to leaving the
  // button.
  w.pointerMove(kCentre + Vector2{0, -560});
  w.step();
  w.pointerUp(kCentre + Vector2{0, -600});
  w.step();
  EXPECT_EQ(clicks, 0);
  // Losing the click must also end the press, or the button would stay in its pressed state.
  EXPECT_FALSE(btn->isPointerDown());
}

TEST(UiEventSystem, EnterAndExitFollowThePointer) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* outer = MakeImage("Outer", canvas, {0, 0}, {400, 400})->gameObject()->AddComponent<Recorder>();
  auto* inner = MakeImage("Inner", outer->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
  // At 150 the pointer is inside Outer (-200..200) but beside Inner (-50..50).
  w.pointerMove(kCentre + Vector2{150, 0});
  w.step();
  w.pointerMove(kCentre);
  w.step();
  w.pointerMove(kCentre + Vector2{150, 0});
  w.step();
  // The canvas ends 540 from its centre, so this point is past the screen edge and over nothing.
  w.pointerMove(kCentre + Vector2{900, 0});
  w.step();
  // Moving onto Inner and back does not leave Outer, since Inner is its child. Outer therefore
  // logs one enter and one exit over all four moves.
  EXPECT_EQ(outer->log, (std::vector<std::string>{"Outer:enter", "Outer:exit"}));
  EXPECT_EQ(inner->log, (std::vector<std::string>{"Inner:enter", "Inner:exit"}));
}

TEST(UiEventSystem, EventTriggerRunsEntriesOfItsKindsAndLeavesOtherKindsToOthers) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  Image* view = MakeImage("View", canvas, {0, 0}, {400, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  Image* content = MakeImage("Content", view->gameObject(), {0, 0}, {400, 1200});
  scroll->SetContent(static_cast<RectTransform*>(content->transform()));
  // Unrestricted movement without inertia keeps the content exactly where the drag put it; elastic
  // or clamped movement, or gliding on after the release, would spoil the distance checked at the
  // end.
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  scroll->SetInertia(false);
  GameObject* item = MakeImage("Item", content->gameObject(), {0, 0}, {100, 100})->gameObject();

  std::vector<std::string> got;
  w.step();
  // Added at run time, as the screens do it.
  auto* trigger = item->AddComponent<EventTrigger>();
  // Only PointerDown and PointerUp get listeners. Were the trigger to claim drags as well, the
  // ScrollRect above would not receive them and the list could not be scrolled from its items.
  trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData& e) {
    got.push_back("down@" + std::to_string(static_cast<int>(EventTrigger::AsPointer(e)->position.y)));
  });
  trigger->AddListener(EventTriggerType::PointerUp, [&](BaseEventData&) { got.push_back("up"); });

  w.pointerDown(kCentre);
  w.step();
  // One move of 100 pixels, well past the drag threshold. The content follows by the full 100,
  // with no threshold distance taken off.
  w.pointerMove(kCentre + Vector2{0, 100});
  w.step();
  w.pointerUp(kCentre + Vector2{0, 100});
  w.step();
  EXPECT_EQ(got, (std::vector<std::string>{"down@960", "up"}));
  // The drag went to the scroll view: the content moved with the pointer.
  EXPECT_NEAR(static_cast<RectTransform*>(content->transform())->anchoredPosition().y, 100, 1e-3f);
}

TEST(UiEventSystem, CameraCanvasIsHitThroughItsCameraAndOverlayStaysOnTop) {
  maw::test::TestWorld w;
  GameObject* camGo = GameObject::Create("UICamera");
  camGo->transform()->SetPosition({0, 0, -100});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  // Half the view height in world units: 19.2 units cover the 1920 pixels of the screen, or 100
  // pixels to a unit.
  cam->orthographicSize = 9.6f;
  GameObject* world = MakeCanvas("CameraCanvas");
  auto* c = world->GetComponent<Canvas>();
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  // Higher than the overlay canvas, whose order is left alone. Over still comes before Under
  // below, so the render mode is compared before the sorting order.
  c->SetSortingOrder(50);
  MakeImage("Far", world, {300, 300}, {100, 100});
  MakeImage("Under", world, {0, 0}, {100, 100});
  GameObject* overlay = MakeCanvas("Overlay");
  MakeImage("Over", overlay, {0, 0}, {50, 50});

  EXPECT_EQ(HitNames({300, 300}), (std::vector<std::string>{"Far"}));
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Over", "Under"}));
  auto hits = EventSystem::RaycastAll(kCentre + Vector2{300, 300});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].eventCamera.get(), cam);
  // Measured from the camera to the canvas plane, which lies at the canvas's plane distance in
  // front of it.
  EXPECT_NEAR(hits[0].distance, 100, 1e-3f);
}

TEST(UiEventSystem, DrawListFollowsTheSameOrderWithGroupAlphaAndClips) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  Image* a = MakeImage("A", canvas, {0, 0}, {200, 200});
  Image* panel = MakeImage("Panel", canvas, {100, 0}, {100, 100});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  // The group is set up with both flags that its children inherit: alpha for the draw list,
  // interactable for the tap at the end.
  group->SetInteractable(false);
  panel->gameObject()->AddComponent<Mask>();
  auto* inner = MakeImage("Inner", panel->gameObject(), {0, 0}, {400, 50})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  inner->onClick.AddListener([&] { ++clicks; });
  GameObject* top = MakeCanvas("Top");
  top->GetComponent<Canvas>()->SetSortingOrder(1);
  MakeImage("T", top, {0, 0}, {10, 10});

  std::vector<UiDrawBatch> batches = UiSystem::Get().BuildDrawList();
  ASSERT_EQ(batches.size(), 2u);
  // Batches run from back to front, the reverse of a ray cast: the canvas with the higher order
  // comes last and is painted over the others.
  EXPECT_EQ(batches[1].canvas, top->GetComponent<Canvas>());
  const auto& items = batches[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic, a);
  EXPECT_EQ(items[1].graphic, panel);
  // A mask clips what is below it and not its own image, so the panel is drawn whole.
  EXPECT_FALSE(items[1].clipped);
  EXPECT_FLOAT_EQ(items[1].tint.a, 0.5f);
  ASSERT_TRUE(items[2].clipped);
  // Inner is 400 wide around x = 100, so it spans -100..300, and the mask cuts it to the panel's
  // 50..150. The clip rectangle is in canvas units from the centre; in pixels it would start at
  // 590.
  EXPECT_NEAR(items[2].clipRect.x, 50, 1e-3f);
  EXPECT_NEAR(items[2].clipRect.width, 100, 1e-3f);

  // The group's interactable flag reaches the button inside it.
  w.tap(kCentre + Vector2{100, 0});
  w.step();
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  w.tap(kCentre + Vector2{100, 0});
  w.step();
  EXPECT_EQ(clicks, 1);
}

TEST(UiEventSystem, SecondTouchPressesButtonsUnlessMultiTouchIsOff) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* button = MakeImage("Btn", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  w.pointerDown(kCentre + Vector2{0, 600});  // the first finger holds the play field
  w.step();
  // Finger 1 presses while finger 0 is still down elsewhere; finger 0 is not lifted at any point
  // in this test.
  w.pointerDown(kCentre, 1);
  w.step();
  w.pointerUp(kCentre, 1);
  w.step();
  EXPECT_EQ(clicks, 1);
  // From here finger 1 counts for nothing while finger 0 is held, so the same press and release
  // leave the count at 1.
  Input::SetMultiTouchEnabled(false);
  w.pointerDown(kCentre, 1);
  w.step();
  w.pointerUp(kCentre, 1);
  w.step();
  EXPECT_EQ(clicks, 1);
}

TEST(UiEventSystem, DestroyingThePressedElementDuringThePressIsHarmless) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* rec = MakeImage("Gone", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
  w.pointerDown(kCentre);
  w.step();
  // Destroy takes effect by the end of the next step, while the event system still remembers the
  // object as pressed and under the pointer. rec is not used after that step, as its log goes with
  // the object.
  Object::Destroy(rec->gameObject());
  w.step();
  w.pointerMove(kCentre + Vector2{50, 0});
  w.step();
  // The release has no pressed element left to go to. The event system must drop the stale target
  // instead of sending it an event.
  w.pointerUp(kCentre);
  w.step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
