// Controls driven through the event system: toggles and groups, sliders, scroll views, input fields; image
// geometry; events wired in templates.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "support/UiObjects.h"

namespace engine {
// A panel whose method a template wires to a button.
class UiTestPanel : public Component {
 public:
  // Counts calls, so the template test can tell which panel was reached and how often.
  int closed = 0;
  void OnClose() { ++closed; }
};
// The template test refers to this type and to OnClose by name in its JSON, so renaming either
// here means changing the strings there.
MAW_COMPONENT(UiTestPanel) {}
MAW_UI_METHOD(UiTestPanel, OnClose);
}  // namespace engine

namespace {

using namespace engine;

// Adding an object's canvas position to this gives the pointer position over it, with y pointing
// up. That holds only while one canvas unit equals one pointer unit.
constexpr Vector2 kCentre{540, 960};

using maw::test::MakeCanvas;
using maw::test::MakeImage;

RectTransform* Rt(Component* c) { return static_cast<RectTransform*>(c->transform()); }

// Builds a box with a check mark as its child, the mark being the graphic that the toggle fades.
// The log is held by pointer, and each change adds the name with "+" or "-".
Toggle* MakeToggle(const char* name, GameObject* parent, float x, ToggleGroup* group, bool on,
                   std::vector<std::string>* log) {
  Image* img = MakeImage(name, parent, {x, 0}, {80, 80});
  Image* check = MakeImage("Check", img->gameObject(), {0, 0}, {40, 40});
  auto* t = img->gameObject()->AddComponent<Toggle>();
  // The state is set silently and before the listener is added, so the setup itself writes nothing
  // to the log.
  t->SetIsOnWithoutNotify(on);
  t->SetGraphic(check);
  t->SetGroup(group);
  t->onValueChanged.AddListener([log, name](bool v) { log->push_back(std::string(name) + (v ? "+" : "-")); });
  return t;
}

TEST(UiToggle, GroupKeepsOneOnAndOnlyOne) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* a = MakeToggle("A", canvas, -200, group, true, &log);
  Toggle* b = MakeToggle("B", canvas, 0, group, false, &log);
  Toggle* c = MakeToggle("C", canvas, 200, group, false, &log);
  w.step();

  w.tap(kCentre + Vector2{0, 0});
  w.step();
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(c->isOn());
  // The order matters: the group turns the old toggle off, and reports it, before the new one
  // reports that it is on.
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
  w.advance(0.2);  // the check mark fades in
  EXPECT_FLOAT_EQ(a->graphic()->canvasAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(b->graphic()->canvasAlpha(), 1.0f);

  // Clicking the one that is on leaves it on: the group may not be empty.
  w.tap(kCentre);
  w.step();
  EXPECT_TRUE(b->isOn());
  // The refused click sends no event either, so the log still holds the two earlier entries.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});

  // The same click that was refused above now turns B off and leaves the group empty.
  group->SetAllowSwitchOff(true);
  w.tap(kCentre);
  w.step();
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log.back(), "B-");
}

TEST(UiToggle, GroupWithNoneOnTurnsTheFirstOnWhenItStarts) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* a = MakeToggle("A", canvas, -200, group, false, &log);
  Toggle* b = MakeToggle("B", canvas, 0, group, false, &log);
  // Nothing is on until this first step; the group then picks A, the first toggle that joined.
  w.step();
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  // A toggle outside any group just flips.
  Toggle* free = MakeToggle("Free", canvas, 300, nullptr, true, &log);
  w.tap(kCentre + Vector2{300, 0});
  w.step();
  EXPECT_FALSE(free->isOn());
}

TEST(UiSlider, ValueClampsRoundsAndPlacesFillAndHandle) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  Image* bg = MakeImage("Slider", canvas, {0, 0}, {400, 40});
  Image* fill = MakeImage("Fill", bg->gameObject(), {0, 0}, {0, 0});
  // Anchors from corner to corner with no offsets make the fill's size follow its anchors alone,
  // so the slider can size it by moving anchorMax.x.
  Rt(fill)->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Image* handle = MakeImage("Handle", bg->gameObject(), {0, 0}, {20, 40});
  auto* s = bg->gameObject()->AddComponent<Slider>();
  s->SetFillRect(Rt(fill));
  s->SetHandleRect(Rt(handle));
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  std::vector<float> changes;
  s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // 3.6 rounds to 4, and 4 of 10 puts the anchors at 0.4. The fill is then 0.4 x 400 = 160 wide.
  s->SetValue(3.6f);
  EXPECT_FLOAT_EQ(s->value(), 4.0f);
  EXPECT_FLOAT_EQ(Rt(fill)->anchorMax().x, 0.4f);
  EXPECT_FLOAT_EQ(Rt(handle)->anchorMin().x, 0.4f);
  EXPECT_NEAR(Rt(fill)->rect().width, 160, 1e-3f);
  s->SetValue(42);
  EXPECT_FLOAT_EQ(s->value(), 10.0f);
  // The silent setter moves the value to 0 without reaching the listener, so only 4 and the
  // clamped 10 are recorded.
  s->SetValueWithoutNotify(0);
  EXPECT_EQ(changes, (std::vector<float>{4, 10}));

  // Pressing on the bar jumps to that point; dragging follows (no drag threshold for sliders).
  w.pointerDown(kCentre + Vector2{100, 0});  // three quarters along
  w.step();
  EXPECT_FLOAT_EQ(s->value(), 8.0f);  // 7.5 rounded
  // The bar runs from -200 to 200, so -190 is 10 / 400 = 0.025 along, a value of 0.25 that rounds
  // to 0.
  w.pointerMove(kCentre + Vector2{-190, 0});
  w.step();
  w.pointerUp(kCentre + Vector2{-190, 0});
  w.step();
  EXPECT_FLOAT_EQ(s->value(), 0.0f);

  // A filled image as fill gets the fill amount instead of anchors.
  fill->SetType(Image::Type::Filled);
  // 5 of 10 gives a fill amount of 0.5. The image type is looked at when the value changes, so the
  // switch to Filled comes first.
  s->SetValue(5);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

// The button's listener keeps a reference to this struct, so the tests declare it before the world
// and it is destroyed after it. The pointers are unset until MakeScroll has run.
struct ScrollSetup {
  ScrollRect* scroll;
  RectTransform* content;
  Button* button;
  int clicks = 0;
};

// A 300 x 300 view over a 300 x 900 column whose top starts at the view's top.
void MakeScroll(ScrollSetup& s, GameObject* canvas) {
  Image* view = MakeImage("View", canvas, {0, 0}, {300, 300});
  s.scroll = view->gameObject()->AddComponent<ScrollRect>();
  Image* content = MakeImage("Content", view->gameObject(), {0, 0}, {300, 900});
  s.content = Rt(content);
  // Anchored along the view's top edge with the pivot at its own top, the content takes the view's
  // width and is 900 high. Its anchored y is therefore the distance scrolled: 0 at the top and 900
  // - 300 = 600 at the end.
  s.content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
  s.scroll->SetContent(s.content);
  s.scroll->SetHorizontal(false);
  // Clamping without inertia makes the position follow from the drag alone, so exact values can be
  // checked. The elastic test turns both settings around.
  s.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  s.scroll->SetInertia(false);
  s.button = MakeImage("Item", content->gameObject(), {0, -100}, {200, 100})->gameObject()->AddComponent<Button>();
  s.button->onClick.AddListener([&s] { ++s.clicks; });
}

TEST(UiScrollRect, DraggingMovesContentWithinItsBounds) {
  ScrollSetup s;
  maw::test::TestWorld w;
  MakeScroll(s, MakeCanvas());
  w.step();
  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f);  // at the top

  Vector2 p = kCentre + Vector2{0, -100};
  w.pointerDown(p);
  w.step();
  // Dragging up by 250 moves the content by the full 250, one for one with the pointer.
  w.pointerMove(p + Vector2{0, 250});
  w.step();
  EXPECT_NEAR(s.content->anchoredPosition().y, 250, 1e-3f);
  w.pointerMove(p + Vector2{0, 900});  // beyond the end: clamped at 600
  w.step();
  w.pointerUp(p + Vector2{0, 900});
  w.step();
  EXPECT_NEAR(s.content->anchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_EQ(s.clicks, 0);  // the drag took the press away from the item

  // The normalized position is 1 at the top and 0 at the end, so 0.5 is half of the 600 range.
  s.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(s.content->anchoredPosition().y, 300, 1e-3f);
}

TEST(UiScrollRect, ElasticContentSpringsBackAndInertiaGlides) {
  ScrollSetup s;
  maw::test::TestWorld w;
  MakeScroll(s, MakeCanvas());
  s.scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  s.scroll->SetInertia(true);
  std::vector<Vector2> positions;
  s.scroll->onValueChanged.AddListener([&](Vector2 v) { positions.push_back(v); });
  w.step();

  Vector2 p = kCentre + Vector2{0, -100};
  w.pointerDown(p);
  w.step();
  w.pointerMove(p + Vector2{0, -200});  // pulling down past the top: resisted
  w.step();
  // The content moves the way it is pulled but by less than the pointer's 200. Only the bounds are
  // checked, so the exact resistance may change.
  float pulled = s.content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -200.0f);
  w.pointerUp(p + Vector2{0, -200});
  // Two seconds are enough for the spring to settle to within one unit of the top.
  w.advance(2.0);
  EXPECT_NEAR(s.content->anchoredPosition().y, 0.0f, 1.0f);
  EXPECT_FALSE(positions.empty());

  // A quick flick keeps moving after the release.
  w.pointerDown(p);
  w.step();
  // Each move gets its own step, so the scroll view sees a steady 40 per frame from which to take
  // a speed. The total of 160 stays well inside the 600 range, so the spring plays no part.
  for (int i = 1; i <= 4; ++i) {
    w.pointerMove(p + Vector2{0, 40.0f * i});
    w.step();
  }
  w.pointerUp(p + Vector2{0, 160});
  w.step();
  float released = s.content->anchoredPosition().y;
  // No pointer input arrives in these steps; further movement can only come from the speed kept at
  // the release.
  w.step(10);
  EXPECT_GT(s.content->anchoredPosition().y, released + 1.0f);
}

// The listeners record every text change in changes and every finished edit in ends, so the two
// kinds of event can be checked apart.
struct FieldSetup {
  InputField* field;
  Text* label;
  std::vector<std::string> changes, ends;
};

void MakeField(FieldSetup& f, GameObject* canvas) {
  Image* box = MakeImage("Field", canvas, {0, 300}, {400, 80});
  GameObject* textGo = GameObject::Create("Text", true);
  textGo->transform()->SetParent(box->transform(), false);
  f.label = textGo->AddComponent<Text>();
  f.field = box->gameObject()->AddComponent<InputField>();
  // The field shows its content through this label, so what is displayed can differ from text(),
  // as the password case shows.
  f.field->SetTextComponent(f.label);
  f.field->onValueChanged.AddListener([&f](std::string s) { f.changes.push_back(s); });
  f.field->onEndEdit.AddListener([&f](std::string s) { f.ends.push_back(s); });
}

TEST(UiInputField, TypingThroughKeysWithLimitBackspaceAndEnter) {
  FieldSetup f;  // outlives the world, whose teardown may still reach the listeners
  maw::test::TestWorld w;
  MakeField(f, MakeCanvas());
  f.field->SetCharacterLimit(4);

  w.tap(kCentre + Vector2{0, 300});
  w.step();
  ASSERT_TRUE(f.field->isFocused());
  // Shift is held for H alone, which is why only that letter comes out as a capital. "Hi4 " then
  // fills the limit of four, the space included, and X is dropped.
  w.keyDown(KeyCode::LeftShift);
  w.key(KeyCode::H);
  w.keyUp(KeyCode::LeftShift);
  w.key(KeyCode::I);
  w.key(KeyCode::Alpha4);
  w.key(KeyCode::Space);
  w.key(KeyCode::X);  // over the limit
  w.step();
  EXPECT_EQ(f.field->text(), "Hi4 ");
  EXPECT_EQ(f.label->text(), "Hi4 ");
  w.key(KeyCode::Backspace);
  w.step();
  EXPECT_EQ(f.field->text(), "Hi4");
  // Return ends the edit and reports the text once. It adds no line break, so the last recorded
  // change is still the one from Backspace.
  w.key(KeyCode::Return);
  w.step();
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"Hi4"}));
  EXPECT_EQ(f.changes.back(), "Hi4");

  // Keys do nothing when the field is not being edited; a click elsewhere ends an edit.
  w.key(KeyCode::A);
  w.step();
  EXPECT_EQ(f.field->text(), "Hi4");
  w.tap(kCentre + Vector2{0, 300});
  w.step();
  // This second edit is ended by Escape, and that reports an end as well, bringing the count to
  // two.
  w.key(KeyCode::Escape);
  w.step();
  EXPECT_EQ(f.ends.size(), 2u);
}

TEST(UiInputField, ContentTypesFilterAndTextInputWins) {
  FieldSetup f;
  maw::test::TestWorld w;
  MakeField(f, MakeCanvas());
  f.field->SetContentType(InputField::ContentType::IntegerNumber);
  // Filtering applies to text set from code too. A minus is kept only at the front, so the letter
  // and the last minus go.
  f.field->SetText("-12a3-");
  EXPECT_EQ(f.field->text(), "-123");
  f.field->SetContentType(InputField::ContentType::Password);
  f.field->SetText("abc");
  // Only the label is masked, with one star for each character.
  EXPECT_EQ(f.label->text(), "***");

  // Back to the unfiltered type with an empty text, so that the next part starts clean. The tap
  // gives the field the focus before any text is pushed.
  f.field->SetContentType(InputField::ContentType::Standard);
  f.field->SetText("");
  w.tap(kCentre + Vector2{0, 300});
  w.step();
  // With a text-input back end, typed text (any script) comes from it and letter keys are ignored.
  UiSystem::Get().PushTextInput("名字");
  w.key(KeyCode::Q);
  w.step();
  EXPECT_EQ(f.field->text(), "名字");
  // Backspace still works as a key beside text input. It removes a whole character, here three
  // bytes of UTF-8, not a single byte.
  w.key(KeyCode::Backspace);
  w.step();
  EXPECT_EQ(f.field->text(), "名");
}

TEST(UiImage, FilledAndSlicedGeometry) {
  maw::test::TestWorld w;
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Img", canvas, {0, 0}, {200, 100});
  img->SetType(Image::Type::Filled);
  // Adds up the triangle areas, each half the absolute cross product of two edges, so winding does
  // not matter. Overlapping triangles would be counted twice and show up as too large an area.
  auto area = [&] {
    UiMesh m;
    img->BuildMesh(m);
    float a = 0;
    // Writing the test as i + 2 < size keeps it right for an empty mesh, where size - 2 would wrap
    // around.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vector3 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
              p2 = m.vertices[m.indices[i + 2]].position;
      a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
  };
  struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    float area;
  };
  // The full image is 200 x 100 = 20000, and each expected area is the amount times that. For the
  // radial fills this works because the amounts end on lines of symmetry: a quarter of a full turn
  // is one 100 x 50 quadrant, 5000. Other radial amounts need not be proportional in a rectangle
  // that is not square.
  const FillCase cases[] = {{Image::FillMethod::Horizontal, 0, 0.5f, 10000}, {Image::FillMethod::Vertical, 1, 0.25f, 5000},
                            {Image::FillMethod::Radial360, 0, 0.25f, 5000},  {Image::FillMethod::Radial360, 2, 0.75f, 15000},
                            {Image::FillMethod::Radial180, 0, 0.5f, 10000},  {Image::FillMethod::Radial90, 0, 1.0f, 20000},
                            {Image::FillMethod::Radial360, 0, 0.0f, 0}};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    EXPECT_NEAR(area(), c.area, 1.0f);
  }
  // A horizontal bar from the left covers the left part.
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillOrigin(0);
  img->SetFillAmount(0.3f);
  UiMesh m;
  img->BuildMesh(m);
  // Starts below any real vertex, so the first one replaces it. 30% of 200 is 60, counted from the
  // left edge at -100.
  float maxX = -1e9f;
  for (const UiVertex& v : m.vertices) maxX = std::fmax(maxX, v.position.x);
  EXPECT_NEAR(maxX, -100 + 60, 1e-3f);

  // A 9-slice keeps its borders at their size and stretches the middle.
  auto tex = std::make_shared<Texture2D>(30, 30);
  img->SetSprite(Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
  img->SetType(Image::Type::Sliced);
  // The same mesh is passed in again and the counts below are exact, so BuildMesh replaces the old
  // content and does not add to it.
  img->BuildMesh(m);
  // Nine cells of two triangles each; leaving out the centre cell takes away two and gives 16.
  EXPECT_EQ(m.triangleCount(), 18);
  EXPECT_NEAR(m.vertices[0].position.x, -100, 1e-3f);
  EXPECT_NEAR(m.vertices[2].position.x, -90, 1e-3f);  // first column is the 10-unit border
  img->SetFillCenter(false);
  img->BuildMesh(m);
  EXPECT_EQ(m.triangleCount(), 16);
  uint64_t v = img->version();
  Rt(img)->SetSizeDelta({300, 100});
  EXPECT_NE(img->version(), v);  // a new size means new geometry
  // The preferred width of a sliced image is its two side borders, 10 + 10, and not the 30 of the
  // sprite.
  EXPECT_FLOAT_EQ(img->preferredWidth(), 20.0f);
}

TEST(UiTemplate, WidgetsAndTheirWiringComeFromTemplates) {
  maw::test::TestWorld w;
  // An empty ref means the root of the template, where the panel sits, and "Bar/Fill" is a path
  // from that root. The plain numbers are enum values: imageType 1 is Sliced and alignment 4 is
  // MiddleCenter.
  auto t = Template::Parse(R"({"name": "Canvas", "rect": {},
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}, {"type": "UiTestPanel"}],
    "children": [
      {"name": "Close", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
       "components": [{"type": "Image", "color": "#FF8000", "imageType": 1},
                      {"type": "Button", "onClick": [{"target": {"ref": "", "component": "UiTestPanel"}, "method": "OnClose"}]}]},
      {"name": "Bar", "rect": {"sizeDelta": [400, 40]},
       "components": [{"type": "Slider", "maxValue": 20, "value": 5, "wholeNumbers": true, "fillRect": {"ref": "Bar/Fill"}}],
       "children": [{"name": "Fill", "rect": {"anchorMax": [1, 1], "anchorMin": [0, 0]}, "components": [{"type": "Image"}]}]},
      {"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "<b>hi</b>", "fontSize": 30, "alignment": 4}]}
    ]})",
                           "canvas.prefab.json");
  GameObject* go = Object::Instantiate(t);
  auto* panel = go->GetComponent<UiTestPanel>();
  auto* close = go->transform()->Find("Close")->gameObject()->GetComponent<Button>();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->gameObject()->GetComponent<Image>()->color() == Color::FromBytes(255, 128, 0));
  EXPECT_EQ(close->gameObject()->GetComponent<Image>()->type(), Image::Type::Sliced);
  // The JSON names no target graphic, so the button takes the image on its own object.
  EXPECT_EQ(close->targetGraphic(), close->gameObject()->GetComponent<Image>());
  w.tap(kCentre + Vector2{0, -300});
  w.step();
  EXPECT_EQ(panel->closed, 1);

  auto* bar = go->transform()->Find("Bar")->gameObject()->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(bar->value(), 5.0f);
  // 5 of 20 is 0.25, so the fill reference was resolved and applied without any call to SetValue.
  EXPECT_FLOAT_EQ(bar->fillRect()->anchorMax().x, 0.25f);
  auto* label = go->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  ASSERT_EQ(label->runs().size(), 1u);
  EXPECT_TRUE(label->runs()[0].bold);

  // A copy of the live tree is wired to the copy's own panel.
  GameObject* copy = Object::Instantiate(go);
  // Press() reaches the copy's button directly; both trees lie in the same place, so a tap would
  // not tell them apart. The original's count staying at 1 shows that the reference was moved to
  // the copy.
  copy->transform()->Find("Close")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<UiTestPanel>()->closed, 1);
  EXPECT_EQ(panel->closed, 1);

  maw::test::LogCapture logs;
  // Parsing accepts the unknown method name. It is looked up only when the objects are made, and
  // the failure is thrown there instead of leaving a button that does nothing.
  auto bad = Template::Parse(R"({"name": "X", "rect": {}, "components": [
      {"type": "Button", "onClick": [{"target": {"ref": ""}, "method": "Nope"}]}]})",
                             "bad.prefab.json");
  EXPECT_THROW(Object::Instantiate(bad), TemplateError);
}

}  // namespace
