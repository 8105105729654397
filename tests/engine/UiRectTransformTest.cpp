// Rectangles: anchors, pivot and size; positions that follow the parent; canvases fitted to the screen;
// conversions between screen points and rectangles.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// An unchecked cast, valid only for objects created with a RectTransform, as MakeRect and the
// canvases here are.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// With a null parent the rectangle stays at the top of the scene, where its local position is also
// its world position.
RectTransform* MakeRect(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, true);
  if (parent) go->transform()->SetParent(parent, false);
  return Rt(go);
}

// A 400 x 200 parent centred on its pivot at the origin.
RectTransform* MakeParent() {
  RectTransform* p = MakeRect("Parent", nullptr);
  p->SetSizeDelta({400, 200});
  return p;
}

// A rect is given in the element's own space with the pivot as origin, so its x and y are minus
// the pivot times the size, wherever the element stands.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// One layout with its results. Size is the anchor span times the parent's size plus sizeDelta;
// local is the anchor point, taken at the pivot's share of that span, plus anchoredPosition. For
// "top bar" in a 400 x 200 parent the width is 400 + 0 and the height 0 + 60. The anchor point is
// (0, 100), so local is (0, 90), and the pivot (0.5, 1) makes the rect start at (-200, -60).
struct PlacementCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect;
  Vector2 local;
};

TEST(UiRectTransform, RectAndLocalPositionFollowAnchorsAndPivot) {
  maw::test::TestWorld w;
  const PlacementCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {-50, -50, 50, 50}, {190, 90}},
      {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {-200, -60, 400, 60}, {0, 90}},
      {"stretch, corner pivot", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {0, 0, 380, 180}, {-190, -90}},
  };
  RectTransform* parent = MakeParent();
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeRect(c.what, parent);
    rt->SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_NEAR(rt->localPosition().x, c.local.x, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, c.local.y, 1e-3f);
    // The offsets describe the same rectangle from the anchors' side.
    Vector2 offMin = rt->offsetMin(), offMax = rt->offsetMax();
    // The twin starts with the same anchors and pivot but no position or size, so the two offsets
    // alone must restore both. For "centre" they are (-40, -5) and (60, 45): the difference gives
    // the size 100 x 50, and the pivot halfway between them gives (10, 20).
    RectTransform* twin = MakeRect("twin", parent);
    twin->SetLayout(c.anchorMin, c.anchorMax, c.pivot, {}, {});
    twin->SetOffsetMin(offMin);
    twin->SetOffsetMax(offMax);
    EXPECT_TRUE(twin->anchoredPosition() == c.anchoredPosition);
    EXPECT_TRUE(twin->sizeDelta() == c.sizeDelta);
  }
}

TEST(UiRectTransform, ParentResizeMovesAnchoredChildrenAndStretchesOthers) {
  maw::test::TestWorld w;
  RectTransform* parent = MakeParent();
  RectTransform* corner = MakeRect("corner", parent);
  corner->SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  RectTransform* fill = MakeRect("fill", parent);
  fill->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* inner = MakeRect("inner", fill);  // anchored to the fill's right edge
  inner->SetLayout({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The version lets a reader notice a changed rectangle without comparing it. It has to change
  // even when the cause is a resize further up.
  uint64_t fillVersion = fill->rectVersion();

  parent->SetSizeDelta({600, 300});

  // Checked without a step: a resize reaches children and grandchildren at once. The parent's half
  // size is now 300 x 150, so its top-right corner, and with it the corner element, moves there.
  EXPECT_NEAR(corner->localPosition().x, 300, 1e-3f);
  EXPECT_NEAR(corner->localPosition().y, 150, 1e-3f);
  ExpectRect(fill->rect(), -300, -150, 600, 300);
  EXPECT_NE(fill->rectVersion(), fillVersion);
  // Two levels down: the parent's resize widens fill, and fill's right edge at 300 carries inner
  // along.
  EXPECT_NEAR(inner->localPosition().x, 300, 1e-3f);
  EXPECT_TRUE(corner->anchoredPosition() == Vector2(0, 0));
}

TEST(UiRectTransform, PlainTransformMovesBecomeAnchoredPosition) {
  maw::test::TestWorld w;
  RectTransform* parent = MakeParent();
  RectTransform* rt = MakeRect("moved", parent);
  rt->SetLayout({1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});  // pivot at the parent's top-right (200, 100)

  // The local position is turned back into an anchored one by subtracting the anchor point: (150,
  // 80) - (200, 100) = (-50, -20). The z value has no anchored counterpart and is kept as it is.
  rt->SetLocalPosition({150, 80, 5});
  EXPECT_TRUE(rt->anchoredPosition() == Vector2(-50, -20));

  // The anchored position is what a parent resize keeps.
  parent->SetSizeDelta({800, 200});
  // The right edge moved from 200 to 400, so the same -50 now means 350. The height did not
  // change, so y stays at 80.
  EXPECT_NEAR(rt->localPosition().x, 350, 1e-3f);
  EXPECT_NEAR(rt->localPosition().y, 80, 1e-3f);
  EXPECT_NEAR(rt->localPosition().z, 5, 1e-6f);

  // World moves count too.
  rt->SetPosition(parent->TransformPoint({0, 0, 5}));
  // The point is the parent's centre, which lies (-400, -100) from its top-right corner.
  EXPECT_TRUE(rt->anchoredPosition() == Vector2(-400, -100));
}

TEST(UiRectTransform, ReparentKeepingLocalValuesKeepsTheAnchoredPlacement) {
  maw::test::TestWorld w;
  RectTransform* small = MakeRect("small", nullptr);
  small->SetSizeDelta({100, 100});
  RectTransform* big = MakeRect("big", nullptr);
  big->SetSizeDelta({1000, 500});
  RectTransform* rt = MakeRect("child", small);
  rt->SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  // The corner of the small parent is at -50, plus 10.
  EXPECT_NEAR(rt->localPosition().x, -40, 1e-3f);

  // The corner of the big parent is at (-500, -250), and the kept anchored position (10, 10) puts
  // the child at (-490, -240).
  rt->SetParent(big, false);
  EXPECT_TRUE(rt->anchoredPosition() == Vector2(10, 10));
  // Placed in the new parent at once, without waiting for the UI pass.
  EXPECT_NEAR(rt->localPosition().x, -490, 1e-3f);
  EXPECT_NEAR(rt->localPosition().y, -240, 1e-3f);

  // Keeping the world position instead: the anchored position is re-derived in the new parent.
  small->SetLocalPosition({300, 0, 0});
  engine::Vector3 world = rt->position();
  rt->SetParent(small, true);
  EXPECT_TRUE(rt->anchoredPosition() == Vector2(-740, -190));  // (-790, -240) from small's corner (-50, -50)
  EXPECT_NEAR(rt->position().x, world.x, 1e-3f);
  EXPECT_NEAR(rt->position().y, world.y, 1e-3f);
}

TEST(UiRectTransform, CornersSizesAndEdges) {
  maw::test::TestWorld w;
  RectTransform* parent = MakeParent();
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalScale({2, 2, 1});
  RectTransform* rt = MakeRect("r", parent);
  // The anchors span the parent's full width of 400, and the size delta of -100 takes it down to
  // 300.
  rt->SetLayout({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 40});  // bottom band, 300 x 40

  // Corner 0 is the bottom-left and corner 2 the top-right. Each world value is the parent's
  // position plus twice the local one, so corner 0 is at (-200, -150) and corner 2 at (400, -70).
  auto c = rt->worldCorners();
  // Local corners (-150,0) .. (150,40) from a pivot at the parent's bottom centre (0,-100), doubled.
  EXPECT_NEAR(c[0].x, 100 - 300, 1e-3f);
  EXPECT_NEAR(c[0].y, 50 - 200, 1e-3f);
  EXPECT_NEAR(c[2].x, 100 + 300, 1e-3f);
  EXPECT_NEAR(c[2].y, 50 - 200 + 80, 1e-3f);

  // The anchors stay spread over the parent's 400, so a real width of 250 is stored as a size
  // delta of 250 - 400 = -150.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
  EXPECT_NEAR(rt->rect().width, 250, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().x, -150, 1e-3f);

  // Only the vertical axis is changed, so the width of 250 stays. The pivot is on the lower edge,
  // so the local position is that of the bottom: the top at 100, less the inset of 10 and the
  // height of 30, is 60.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  ExpectRect(rt->rect(), -125, 0, 250, 30);
  EXPECT_NEAR(rt->localPosition().y, 100 - 10 - 30, 1e-3f);
}

TEST(UiRectTransform, TemplateFieldsBuildTheSameRectangles) {
  maw::test::TestWorld w;
  // Bar uses the same numbers as the "top bar" case above, so it must come out with the same
  // rectangle. Panel gives only a size and relies on the defaults for its anchors and pivot.
  auto t = Template::Parse(R"({"name": "Panel", "rect": {"sizeDelta": [400, 200]},
    "children": [{"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "anchoredPosition": [0, -10], "sizeDelta": [0, 60], "scale": [2, 2, 1]}}]})",
                           "panel.prefab.json");
  GameObject* go = Object::Instantiate(t);
  RectTransform* bar = Rt(go->transform()->Find("Bar")->gameObject());
  // The scale of 2 does not show in the rect, which is in the element's own units.
  ExpectRect(bar->rect(), -200, -60, 400, 60);
  EXPECT_NEAR(bar->localPosition().y, 90, 1e-3f);
  EXPECT_NEAR(bar->localScale().x, 2, 1e-6f);

  // Here the source is a live object and not a template, so the layout has to survive the copying
  // of the RectTransform itself.
  GameObject* copy = Object::Instantiate(go);
  RectTransform* bar2 = Rt(copy->transform()->Find("Bar")->gameObject());
  ExpectRect(bar2->rect(), -200, -60, 400, 60);
  EXPECT_TRUE(bar2->anchoredPosition() == Vector2(0, -10));
}

// The canvas is always 1920 units high in these cases, so the expected width is w * 1920 / h: 1080
// * 1920 / 2340 = 886.154 for a tall phone and 1440 for a 1080 x 1440 screen.
struct ScreenCase {
  int w, h;
  float canvasWidth;
};

TEST(UiCanvas, ScalerMatchesHeightSoNarrowScreensGetNarrowerCanvases) {
  const ScreenCase cases[] = {{1080, 1920, 1080}, {1080, 2340, 886.154f}, {1440, 2560, 1080},
                              {720, 1280, 1080},  {1080, 1440, 1440},     {1242, 2688, 887.143f}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    maw::test::TestWorld::Options o;
    // The screen size has to be in the options before the world is built, because nothing is
    // stepped afterwards and the canvas is fitted as soon as it is set up.
    o.config.screenWidth = c.w;
    o.config.screenHeight = c.h;
    maw::test::TestWorld w(o);
    GameObject* go = GameObject::Create("Canvas", true);
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    RectTransform* screen = MakeRect("Screen", go->transform());
    // Stretched over the canvas with no inset, so its rect shows the size the canvas passes on to
    // its children.
    screen->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});

    EXPECT_NEAR(screen->rect().width, c.canvasWidth, 0.01f);
    EXPECT_NEAR(screen->rect().height, 1920, 0.01f);
    EXPECT_NEAR(canvas->scaleFactor(), c.h / 1920.0f, 1e-5f);
    // The canvas covers the screen: its world corners are the screen's pixel corners.
    auto corners = Rt(go)->worldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, c.w, 0.01f);
    EXPECT_NEAR(corners[2].y, c.h, 0.01f);
  }
}

TEST(UiCanvas, CanvasFollowsScreenResolutionChanges) {
  maw::test::TestWorld w;
  GameObject* go = GameObject::Create("Canvas", true);
  go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  EXPECT_NEAR(Rt(go)->rect().width, 1080, 0.01f);
  // The canvas takes the new size in the next step: 1080 * 1920 / 2340 = 886.154.
  Screen::SetResolution(1080, 2340);
  w.step();
  EXPECT_NEAR(Rt(go)->rect().width, 886.154f, 0.01f);
}

// Re-parenting that keeps the world position leaves the new rectangle to the UI pass, which also places what
// is under the element.
TEST(UiCanvas, TheUiPassPlacesAnElementReparentedKeepingItsWorldPosition) {
  maw::test::TestWorld w;
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<Canvas>();
  RectTransform* small = MakeRect("small", canvas->transform());
  small->SetSizeDelta({100, 100});
  RectTransform* big = MakeRect("big", canvas->transform());
  big->SetSizeDelta({1000, 500});
  RectTransform* panel = MakeRect("panel", small);
  panel->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});  // stretched over its parent
  RectTransform* corner = MakeRect("corner", panel);
  corner->SetLayout({1, 1}, {1, 1}, {0.5f, 0.5f}, {}, {10, 10});
  w.step(2);
  // The panel fills the 100 x 100 parent, so its top-right corner is at 50.
  EXPECT_NEAR(corner->localPosition().x, 50, 1e-3f);

  // The element's anchors and size delta are kept, so in the new parent it stretches to 1000 x
  // 500. corner itself was not re-parented and moves to (500, 250) only if the pass goes on below
  // the panel.
  panel->SetParent(big, true);
  w.step();
  EXPECT_NEAR(panel->rect().width, 1000, 1e-3f);
  EXPECT_NEAR(corner->localPosition().x, 500, 1e-3f);
  EXPECT_NEAR(corner->localPosition().y, 250, 1e-3f);
}

TEST(UiCanvas, AScalerAddedOrRemovedLaterTakesEffect) {
  maw::test::TestWorld w;
  GameObject* go = GameObject::Create("Canvas", true);
  auto* canvas = go->AddComponent<Canvas>();
  w.step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  // Read before any step: adding or changing a scaler must not leave an old factor in place. The
  // canvas rectangle, checked after the step, is then 1080 / 2 = 540 wide.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  w.step();
  EXPECT_NEAR(Rt(go)->rect().width, 540, 0.01f);
  // Removed at once, so the next line already sees a canvas without a scaler, whose factor is 1.
  Object::DestroyImmediate(scaler);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST(UiCanvas, OnlyCanvasesWithoutAnEnabledCanvasAboveFillTheScreen) {
  maw::test::TestWorld w;
  GameObject* outer = GameObject::Create("Canvas", true);
  auto* outerCanvas = outer->AddComponent<Canvas>();
  RectTransform* panel = MakeRect("Panel", outer->transform());
  RectTransform* inner = MakeRect("Inner", panel);
  inner->gameObject()->AddComponent<Canvas>();
  inner->SetSizeDelta({200, 100});
  w.step();
  EXPECT_NEAR(inner->rect().width, 200, 1e-3f) << "a nested canvas keeps its own rectangle";
  // Inner is now the topmost enabled canvas and is fitted to the screen. With no scaler it is as
  // many units wide as the screen has pixels, 1080.
  outerCanvas->SetEnabled(false);
  w.step();
  EXPECT_NEAR(inner->rect().width, 1080, 1e-3f) << "with the canvas above disabled it is a root";
  outerCanvas->SetEnabled(true);
  // Filling the screen has overwritten the rectangle, so the nested size must be set again;
  // enabling the outer canvas does not bring it back.
  inner->SetSizeDelta({200, 100});
  w.step();
  EXPECT_NEAR(inner->rect().width, 200, 1e-3f);
}

// A perspective camera 100 units behind the canvas plane, looking along +Z.
Camera* MakeCamera(Vector3 pos) {
  // The rest is left at the camera's defaults; a test that needs an orthographic view sets it
  // afterwards.
  GameObject* camGo = GameObject::Create("UICamera");
  camGo->transform()->SetPosition(pos);
  return camGo->AddComponent<Camera>();
}

TEST(UiCanvas, CameraCanvasConvertsScreenPointsThroughItsCamera) {
  maw::test::TestWorld w;
  Camera* cam = MakeCamera({0, 0, -100});
  GameObject* go = GameObject::Create("Canvas", true);
  auto* canvas = go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  // The canvas is put this far in front of the camera: -100 + 50 gives z = -50, whatever its own
  // position was.
  canvas->SetPlaneDistance(50);
  RectTransform* box = MakeRect("Box", go->transform());
  box->SetLayout({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100});  // near the top-right corner

  EXPECT_NEAR(Rt(go)->position().z, -50, 1e-3f);
  Vector2 local;
  // The pixel is 108 right of the screen centre and 192 above it. The canvas is scaled to fill the
  // view at its distance with 1920 units, so on this screen one pixel is one unit and the local
  // point is the same (108, 192).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rt(go), {540 + 108, 960 + 192}, cam, local));
  EXPECT_NEAR(local.x, 108, 0.05f);
  EXPECT_NEAR(local.y, 192, 0.05f);

  // The box spans canvas x 300..500, y 820..920 from the centre: pixels 840..1040 and 1780..1880.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {1000, 1800}, cam));
  // y = 1700 is below the box's lower edge at 1780, and x = 830 in the next check is left of its
  // edge at 840.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {1000, 1700}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {830, 1800}, cam));
  // The pivot is the box's top-right corner, at canvas point (500, 920), which is pixel (540 +
  // 500, 960 + 920).
  Vector2 px = RectTransformUtility::WorldToScreenPoint(cam, box->TransformPoint({0, 0, 0}));  // its pivot
  EXPECT_NEAR(px.x, 1040, 0.05f);
  EXPECT_NEAR(px.y, 1880, 0.05f);
}

TEST(UiCanvas, CameraInsideItsOwnCanvasStaysPut) {
  maw::test::TestWorld w;
  GameObject* go = GameObject::Create("Canvas", true);
  auto* canvas = go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  Camera* cam = MakeCamera({0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 10;
  // The canvas is placed relative to the camera, and the camera now moves with the canvas. If each
  // pass simply put the canvas 100 in front of the camera, it would push the camera on by as much
  // and the pair would drift off frame by frame.
  cam->transform()->SetParent(go->transform(), false);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  // The first steps let the pair settle; only a change over the next five would show drift.
  w.step(5);
  Vector3 canvasPos = Rt(go)->position(), camPos = cam->transform()->position();
  w.step(5);
  EXPECT_NEAR(Rt(go)->position().z, canvasPos.z, 1e-4f);
  EXPECT_NEAR(cam->transform()->position().z, camPos.z, 1e-4f);
  EXPECT_NEAR(canvasPos.z - camPos.z, 100, 1e-3f);
  // An orthographic size of 10 is a view 20 units high, shared by 1920 canvas units.
  EXPECT_NEAR(Rt(go)->lossyScale().y * 1920, 20, 1e-3f);  // the canvas fills the view height
  Vector2 local;
  // 480 pixels above the centre is 480 canvas units on this screen, despite the small world scale
  // and the camera hanging below the canvas.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rt(go), {540, 960 + 480}, cam, local));
  EXPECT_NEAR(local.y, 480, 0.05f);
}

}  // namespace
