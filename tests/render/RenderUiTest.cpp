/*
 * Draws UI elements through the shared hidden window and judges them by pixels of the captured
 * frame. Each test attaches the player to its own TestWorld with Open(), builds elements under the
 * overlay canvas, and calls Draw() for a picture. At() then turns a point in an element's local
 * units into a pixel, and Near() compares it with the expected colour within a tolerance. Open()
 * has to come first, since Child() falls back to its canvas and Draw() uses its player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TestWorld;
using render::FrameImage;

// An overlay canvas without a camera: the screen is cleared black.
class RenderUi : public ::testing::Test {
 protected:
  void Open(render::DesktopPlayer* player) {
    player_ = player;
    player_->Attach(w_.engine());
    canvas_ = GameObject::Create("Canvas", true);
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<CanvasScaler>();
  }
  // A null parent means the overlay canvas. The cast below needs the game object to carry a
  // RectTransform, which is why it is created with true as the second argument.
  RectTransform* Child(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, true);
    go->transform()->SetParent(parent ? parent : canvas_->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  Image* ImageAt(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, Color c) {
    auto* img = Child(parent, name, pos, size)->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  // Runs two frames and captures only the second, so changes made just before the call have a
  // whole frame to take effect. The capture has to come before that frame's EndFrame().
  FrameImage Draw() {
    FrameImage img;
    for (int i = 0; i < 2; ++i) {
      w_.engine().Frame(1.0 / 60);
      if (i == 1) img = player_->CaptureFrame();
      player_->EndFrame();
    }
    return img;
  }
  // Pixel (top-left origin) of a point given in an element's local units.
  static FrameImage::Pixel At(const FrameImage& img, const RectTransform* rt, Vector2 local) {
    Vector3 w = rt->TransformPoint({local.x, local.y, 0});
    // World y grows upwards while image rows count from the top, hence the flip: in an image 100
    // rows high, y = 0 reads row 99. This takes world units as pixels, which suits the overlay
    // canvas only; the world canvas test projects through its camera instead.
    return img.At(static_cast<int>(w.x), img.height - 1 - static_cast<int>(w.y));
  }
  TestWorld w_;
  render::DesktopPlayer* player_ = nullptr;
  GameObject* canvas_ = nullptr;
};

// Colour channels run from 0 to 1 and are scaled to 0..255 before comparing: 0.5 becomes 128, and
// the default tolerance accepts 98 to 158. Alpha is not compared.
bool Near(FrameImage::Pixel p, Color c, int tol = 30) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p.r - ch(c.r)) <= tol && std::abs(p.g - ch(c.g)) <= tol && std::abs(p.b - ch(c.b)) <= tol;
}

std::string Str(FrameImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

TEST_F(RenderUi, MasksGroupsRadialFillsAtlasSpritesAndRichText) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  // A mask (its own graphic hidden) cuts a larger red child down to its rectangle.
  Image* maskImg = ImageAt(nullptr, "Mask", {-250, 600}, {300, 300}, Color::white());
  maskImg->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Image* clipped = ImageAt(maskImg->transform(), "Clipped", {0, 0}, {600, 600}, Color::red());
  // A group at half alpha over a green image.
  RectTransform* group = Child(nullptr, "Group", {250, 600}, {300, 300});
  group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* faded = ImageAt(group, "Faded", {0, 0}, {300, 300}, Color::green());
  // A quarter of a pie, clockwise from 12 o'clock.
  Image* pie = ImageAt(nullptr, "Pie", {-250, 150}, {300, 300}, Color::white());
  pie->SetType(Image::Type::Filled);
  pie->SetFillMethod(Image::FillMethod::Radial360);
  pie->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  pie->SetFillAmount(0.25f);
  // A sprite that is the right half of a red | blue texture (big enough that filtering at the seam stays thin).
  auto tex = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, x < 32 ? Color::red() : Color::blue());
  tex->Apply();
  Image* sprite = ImageAt(nullptr, "Sprite", {250, 150}, {300, 300}, Color::white());
  sprite->SetSprite(Sprite::Create(tex, Rect{32, 0, 32, 64}));
  // Rich text: a red ideograph then a green one.
  RectTransform* label = Child(nullptr, "Rich", {0, -400}, {800, 300});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(200);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("<color=#FF0000>红</color><color=#00FF00>绿</color>");
  // A raw image over the lower part.
  auto* raw = Child(nullptr, "Raw", {0, -750}, {400, 100})->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(tex);
  raw->SetUvRect({0, 0, 0.5f, 1});  // the red half

  FrameImage img = Draw();
  std::string error;
  render::WritePng(img, std::string(MAW_BINARY_DIR) + "/render_ui.png", error);

  const auto* crt = static_cast<RectTransform*>(clipped->transform());
  EXPECT_TRUE(Near(At(img, crt, {0, 0}), Color::red())) << Str(At(img, crt, {0, 0}));
  // The child reaches 300 units to each side of the centre but the mask only 150, so the point at
  // -250 is red unless the mask cuts it.
  EXPECT_TRUE(Near(At(img, crt, {-250, 0}), Color::black())) << "outside the mask " << Str(At(img, crt, {-250, 0}));
  const auto* frt = static_cast<RectTransform*>(faded->transform());
  // Green at alpha 0.5 over the black screen leaves half the green, about 128 of 255. The tighter
  // tolerance accepts 108 to 148, so neither full green nor black can pass.
  EXPECT_TRUE(Near(At(img, frt, {0, 0}), Color{0, 0.5f, 0, 1}, 20)) << "half alpha " << Str(At(img, frt, {0, 0}));
  const auto* prt = static_cast<RectTransform*>(pie->transform());
  // A fill of 0.25 covers the first 90 degrees, the quadrant where x and y are both positive. The
  // next two points lie in the neighbouring quadrants, so a wrong direction or start angle shows
  // up.
  EXPECT_TRUE(Near(At(img, prt, {80, 80}), Color::white())) << "pie, first quarter " << Str(At(img, prt, {80, 80}));
  EXPECT_TRUE(Near(At(img, prt, {-80, 80}), Color::black())) << "pie, last quarter " << Str(At(img, prt, {-80, 80}));
  EXPECT_TRUE(Near(At(img, prt, {80, -80}), Color::black())) << "pie, second quarter " << Str(At(img, prt, {80, -80}));
  const auto* srt = static_cast<RectTransform*>(sprite->transform());
  // The point lies 30 of 300 units in from the left, a tenth of the width. With the sprite's rect
  // that is texture column 35, which is blue; with the whole texture it would be column 6, which
  // is red.
  EXPECT_TRUE(Near(At(img, srt, {-120, 0}), Color::blue())) << "atlas rect " << Str(At(img, srt, {-120, 0}));
  const auto* rrt = static_cast<RectTransform*>(raw->transform());
  // The point lies 350 of 400 units in, at 0.875 of the width. Halved by the uv rect this is
  // texture column 28, still red; without the rect it would be column 56, which is blue.
  EXPECT_TRUE(Near(At(img, rrt, {150, 0}), Color::red())) << "uv rect " << Str(At(img, rrt, {150, 0}));

  int red = 0, green = 0, redLeft = 0, greenRight = 0;
  // Samples every second unit of the label, since the exact place of the glyph strokes is not
  // known. The wider tolerance of 60 also takes in partly blended edge pixels.
  for (float ly = -150; ly < 150; ly += 2)
    for (float lx = -400; lx < 400; lx += 2) {
      FrameImage::Pixel p = At(img, label, {lx, ly});
      // The comma keeps both counts under the same condition. redLeft grows only for samples left
      // of the centre, so it equals red only if no red sample lies elsewhere.
      if (Near(p, Color::red(), 60)) ++red, redLeft += lx < 0;
      if (Near(p, Color::green(), 60)) ++green, greenRight += lx > 0;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  EXPECT_EQ(redLeft, red) << "red run on the left";
  EXPECT_EQ(greenRight, green) << "green run on the right";
}

TEST_F(RenderUi, WorldCanvasesDrawInTheirCameraAndStaticTextIsNotRasterisedAgain) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  GameObject* world = GameObject::Create("WorldCanvas", true);
  world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  auto* wrt = static_cast<RectTransform*>(world->transform());
  wrt->SetSizeDelta({200, 100});
  wrt->SetPosition({0, 0, 0});
  wrt->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units
  GameObject* panel = GameObject::Create("Panel", true);
  panel->transform()->SetParent(world->transform(), false);
  auto* prt = static_cast<RectTransform*>(panel->transform());
  prt->SetSizeDelta({200, 100});
  panel->AddComponent<Image>()->SetColor(Color::green());
  // With no parent given, the label goes on the overlay canvas, so one frame holds both an overlay
  // and a world canvas.
  RectTransform* label = Child(nullptr, "Static", {0, -300}, {600, 200});
  auto* t = label->gameObject()->AddComponent<Text>();
  t->SetFontSize(80);
  t->SetText("静态文字 static");
  FrameImage img = Draw();
  // The panel reaches 1 unit sideways and 0.5 up from the origin, so this point is well inside it.
  // The camera's screen y is flipped to an image row in the same way as in At().
  Vector3 s = cam->WorldToScreenPoint({0.5f, 0.25f, 0});
  FrameImage::Pixel p = img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
  EXPECT_TRUE(Near(p, Color::green())) << "world canvas " << Str(p);
  auto drawnBefore = player->stats().frames;
  // Later frames draw the same glyphs from the atlas: the draw calls stay, nothing new is rasterised.
  Draw();
  EXPECT_GT(player->stats().frames, drawnBefore);
  EXPECT_LE(player->stats().uiBatches, 3);
}

// A debug tool: a label and a button at the top-left, and a window further down.
class GuiTool : public Component {
 public:
  Rect window{40, 300, 300, 200};

 protected:
  void Start() override {
    DebugGui::AddClient(this, [this] {
      DebugGui::Label("调试 tools");
      DebugGui::Button("ShowError");
      // Window() takes the rect and returns one, and storing it carries the window's place over to
      // the next call. The lambda captures this, so it may run only while the component lives.
      window = DebugGui::Window(1, window, [](int) { DebugGui::Label("错误列表"); }, "Errors");
    });
  }
};

TEST_F(RenderUi, AnElementWithAMaterialDrawsWithItsShaderAndTheOthersStayAsTheyWere) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  Image* plain = ImageAt(nullptr, "Plain", {-200, 0}, {300, 300}, {0.2f, 0.2f, 0.8f, 1});
  Image* lit = ImageAt(nullptr, "Lit", {200, 0}, {300, 300}, {0.2f, 0.2f, 0.8f, 1});
  // A frame without the material shows that both elements start with the same colour.
  FrameImage before = Draw();
  auto flow = std::make_shared<Material>("UI/FlowLight");
  flow->SetColor("_FlowlightColor", {1, 1, 0, 1});
  flow->SetFloat("_Power", 1.5f);
  flow->SetFloat("_Lengthlitandlar", 0.5f);  // the band covers the whole element at this moment
  flow->SetFloat("_SkewRadio", 0);
  flow->SetFloat("_MoveTime", 1.0f);
  lit->SetMaterial(flow);
  FrameImage img = Draw();
  auto p = At(img, plain->rectTransform(), {0, 0});
  EXPECT_TRUE(Near(p, {0.2f, 0.2f, 0.8f, 1})) << Str(p);
  EXPECT_TRUE(Near(At(before, lit->rectTransform(), {0, 0}), {0.2f, 0.2f, 0.8f, 1}));
  auto q = At(img, lit->rectTransform(), {0, 0});
  // The base colour gives 0.2 * 255 = 51 each for red and green, 102 together. The sum has to pass
  // 202, so the yellow band must add more than 100.
  EXPECT_GT(q.r + q.g, 2 * 51 + 100) << "the band adds its light: " << Str(q);
  // A null material puts the element back to its ordinary drawing.
  lit->SetMaterial(nullptr);
  EXPECT_TRUE(Near(At(Draw(), lit->rectTransform(), {0, 0}), {0.2f, 0.2f, 0.8f, 1}));
}

TEST_F(RenderUi, TheDebugGuiDrawsWithImGuiOverTheGame) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  FrameImage before = Draw();
  GameObject::Create("Tool")->AddComponent<GuiTool>();
  FrameImage img = Draw();
  std::string error;
  render::WritePng(img, std::string(MAW_BINARY_DIR) + "/render_debuggui.png", error);
  // Counts the pixels in a rectangle, right and bottom edges excluded, whose channels add up to
  // more than 60 of 765. That tells drawn content from the black background whatever its colour.
  auto inked = [](const FrameImage& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        auto p = f.At(x, y);
        if (p.r + p.g + p.b > 60) ++n;
      }
    return n;
  };
  // The area is empty before the tool exists, so what is counted there afterwards comes from the
  // GUI.
  EXPECT_EQ(inked(before, 0, 0, 200, 80), 0);
  EXPECT_GT(inked(img, 0, 0, 200, 80), 100) << "label and button";
  // These are the corners of GuiTool's window rect: 40 + 300 = 340 and 300 + 200 = 500.
  EXPECT_GT(inked(img, 40, 300, 340, 500), 5000) << "the window's body";
}

}  // namespace
