// Layout groups and size fitters: where children end up, and when layout happens.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// The cast is not checked. It holds only for objects created with true as the second argument of
// Create, which gives them a RectTransform in place of a plain transform.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The size delta equals the real size only while the two anchors coincide, as they do on a new
// rectangle; once they are spread apart it is added to the distance between them.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
  GameObject* go = GameObject::Create(name, true);
  if (parent) go->transform()->SetParent(parent, false);
  Rt(go)->SetSizeDelta(size);
  return Rt(go);
}

// A 300 x 600 panel under a screen canvas.
RectTransform* MakePanel() {
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  return MakeRect("Panel", canvas->transform(), {300, 600});
}

// Position of a child's rectangle relative to the parent's top-left corner (x right, y down).
Vector2 TopLeftOf(RectTransform* child) {
  // A rectangle is measured from its own pivot, so the child's edges are its local position plus
  // its rect. With a 300 x 600 parent, a 100 x 50 child at (-90, 255) gives x = -90 - 50 + 150 =
  // 10 and y = 300 - (255 + 25) = 20. This holds only for an unscaled, unrotated child.
  Rect pr = child->parentRect()->rect();
  Rect r = child->rect();
  Vector3 lp = child->localPosition();
  return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax())};
}

TEST(UiLayout, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  maw::test::TestWorld w;
  RectTransform* panel = MakePanel();
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom.
  v->SetPadding({10, 10, 20, 0});
  v->SetSpacing(5);
  v->SetChildForceExpandHeight(false);
  RectTransform* kids[3];
  for (int i = 0; i < 3; ++i) kids[i] = MakeRect("Item", panel, {100, 50});
  // An inactive child gets no slot and no spacing: the preferred height stays 180, where a fourth
  // row would make it 235.
  MakeRect("Hidden", panel, {100, 50})->gameObject()->SetActive(false);
  w.step();

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Vector2 tl = TopLeftOf(kids[i]);
    EXPECT_NEAR(tl.x, 10, 1e-3f);
    EXPECT_NEAR(tl.y, 20 + i * 55, 1e-3f);
    EXPECT_NEAR(kids[i]->rect().width, 100, 1e-3f);
  }
  EXPECT_FLOAT_EQ(v->preferredHeight(), 20 + 3 * 50 + 2 * 5);

  // Centred children, widths controlled and expanded to the inner width.
  v->SetChildAlignment(TextAnchor::UpperCenter);
  v->SetChildControlWidth(true);
  v->SetChildForceExpandWidth(true);
  kids[1]->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
  v->SetChildControlHeight(true);
  w.step();
  // The inner width: 300 less 10 of padding on each side.
  EXPECT_NEAR(kids[0]->rect().width, 280, 1e-3f);
  EXPECT_NEAR(TopLeftOf(kids[0]).x, 10, 1e-3f);
  EXPECT_NEAR(kids[1]->rect().height, 80, 1e-3f);
  // The first child has no layout size, so it shrinks to height 0 at y = 20. The second runs from
  // 25 to 105, and the third starts after another 5, at 110.
  EXPECT_NEAR(TopLeftOf(kids[2]).y, 20 + 0 + 5 + 80 + 5, 1e-3f);  // controlled: sizes from layout (0 without)
}

TEST(UiLayout, HorizontalGroupSpreadsSpareRoomWhenExpanding) {
  maw::test::TestWorld w;
  RectTransform* panel = MakePanel();
  auto* h = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetChildControlWidth(true);
  h->SetChildControlHeight(false);
  RectTransform* a = MakeRect("A", panel, {50, 50});
  RectTransform* b = MakeRect("B", panel, {50, 50});
  b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
  w.step();
  // 300 wide: preferred 0 and 100, the 200 left over split evenly.
  EXPECT_NEAR(a->rect().width, 100, 1e-3f);
  EXPECT_NEAR(b->rect().width, 200, 1e-3f);
  EXPECT_NEAR(TopLeftOf(b).x, 100, 1e-3f);
}

// One child to check: index is its place in creation order, x and y its expected top-left corner
// measured from the panel's.
struct GridCase {
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  int index;
  float x, y;
};

TEST(UiLayout, GridPlacesCellsFromTheStartCorner) {
  // Cells repeat every 100 + 10 = 110. With three columns, index 4 is row 1, column 1, so (110,
  // 110), and index 6 opens row 2. UpperRight mirrors the columns, putting index 0 in column 2.
  // LowerLeft mirrors the rows: seven children need three, so index 0 sits at y = 220. On the
  // vertical axis index 3 starts the second column.
  const GridCase cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 4, 110, 110},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 6, 0, 220},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, 0, 220, 0},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, 0, 0, 220},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 4, 110, 110},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 3, 110, 0},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.corner)) + "/" + std::to_string(static_cast<int>(c.axis)) + "/" +
                 std::to_string(c.index));
    maw::test::TestWorld w;
    RectTransform* panel = MakePanel();
    // Three cells and two gaps take 320 of the 330. The spare 10 stays on the right, which is why
    // UpperRight starts at 220 and not 230.
    panel->SetSizeDelta({330, 600});
    auto* g = panel->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 100});
    g->SetSpacing({10, 10});
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    // The fixed count belongs to the direction that is filled first: columns when going along
    // rows, rows when going down columns.
    g->SetConstraint(c.axis == GridLayoutGroup::Axis::Horizontal ? GridLayoutGroup::Constraint::FixedColumnCount
                                                                 : GridLayoutGroup::Constraint::FixedRowCount);
    g->SetConstraintCount(3);
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 7; ++i) kids.push_back(MakeRect("Cell", panel, {10, 10}));
    w.step();
    RectTransform* k = kids[static_cast<size_t>(c.index)];
    EXPECT_NEAR(k->rect().width, 100, 1e-3f);
    Vector2 tl = TopLeftOf(k);
    EXPECT_NEAR(tl.x, c.x, 1e-3f);
    EXPECT_NEAR(tl.y, c.y, 1e-3f);
  }
}

TEST(UiLayout, FitterGrowsContentWithItsListAndLayoutFollowsNewChildren) {
  maw::test::TestWorld w;
  RectTransform* panel = MakePanel();
  RectTransform* content = MakeRect("Content", panel, {0, 0});
  // Stretched across the panel's top edge with the pivot on that edge, so a growing height extends
  // downwards and the first row stays in place.
  content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetSpacing(10);
  v->SetChildForceExpandHeight(false);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 4; ++i) MakeRect("Row", content, {300, 100});
  w.step();
  EXPECT_NEAR(content->rect().height, 4 * 100 + 3 * 10, 1e-3f);

  // Rows added in code are placed at once on request, else by the next pass.
  RectTransform* extra = MakeRect("Row", content, {300, 100});
  // No step runs between adding the row and the checks, so both the fitter's height and the row's
  // place have to come from this call.
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_NEAR(content->rect().height, 5 * 100 + 4 * 10, 1e-3f);
  EXPECT_NEAR(TopLeftOf(extra).y, 4 * 110, 1e-3f);
  MakeRect("Row", content, {300, 100});
  w.step();
  EXPECT_NEAR(content->rect().height, 6 * 100 + 5 * 10, 1e-3f);
}

TEST(UiLayout, TextSizesDriveFittersThroughTheMeasurer) {
  maw::test::TestWorld w;
  RectTransform* panel = MakePanel();
  RectTransform* label = MakeRect("Label", panel, {100, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("abcd");
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  w.step();
  // The test world's measurer counts 0.55 of the font size per character and 1.15 per line, which
  // gives 44 x 23 here in place of the 100 x 10 set at creation.
  EXPECT_NEAR(label->rect().width, 4 * 0.55f * 20, 1e-3f);
  EXPECT_NEAR(label->rect().height, 1.15f * 20, 1e-3f);
}

}  // namespace
