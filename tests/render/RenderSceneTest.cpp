/*
 * Draws small scenes through the desktop player and checks single pixels of the captured frame. A
 * test calls Open, adds objects, runs engine frames and captures the last one, then finds the
 * pixel to check by projecting a world point through the camera or by converting the corners of a
 * UI rectangle. Screen and canvas coordinates grow upwards while image rows grow downwards, so
 * both conversions flip y. Colours are compared with a tolerance or by how their channels relate,
 * since exact values can differ between graphics drivers. Further tests cover screenshots, the run
 * loop and text measurement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Primitives.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TestWorld;
using render::FrameImage;

// Also the colour expected where nothing is drawn. It is 26 of 255 in each channel, so with Near's
// default tolerance of 40 a black object would pass for background.
const Color kBackground{0.1f, 0.1f, 0.1f, 1.0f};

// A world drawn by the shared window: a camera at (0, 0, -10) looking along +Z and an overlay canvas.
class RenderScene : public ::testing::Test {
 protected:
  // Must come first in a test: player_, cam_ and canvas_ are null until then, and Draw and UiChild
  // use them unchecked.
  void Open(render::DesktopPlayer* player) {
    player_ = player;
    player_->Attach(w_.engine());
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    cam_ = camGo->AddComponent<Camera>();
    cam_->clearFlags = CameraClearFlags::SolidColor;
    cam_->backgroundColor = kBackground;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({0, 0, 0});  // shines along +Z, onto the faces the camera sees
    sun->AddComponent<Light>()->intensity = 1.0f;
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    canvas_ = GameObject::Create("Canvas", true);
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<CanvasScaler>();
  }
  // Runs whole frames and captures the last between Frame and EndFrame, while it is still open.
  // With the default of two, the first picture is not looked at; tests pass 1 to show that a
  // change appears on the very next frame. A count of 0 would give an empty image.
  FrameImage Draw(int frames = 2) {
    FrameImage img;
    for (int i = 0; i < frames; ++i) {
      w_.engine().Frame(1.0 / 60);
      if (i + 1 == frames) img = player_->CaptureFrame();
      player_->EndFrame();
    }
    return img;
  }
  // Top-left pixel coordinates of a world point.
  static void ScreenOf(const Camera& cam, const FrameImage& img, Vector3 world, int& x, int& y) {
    Vector3 s = cam.WorldToScreenPoint(world);
    x = static_cast<int>(s.x);
    // In an image of 600 rows, s.y = 0.4 gives row 599 and s.y = 599.4 gives row 0.
    y = img.height - 1 - static_cast<int>(s.y);
  }
  RectTransform* UiChild(const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, true);
    go->transform()->SetParent(canvas_->transform(), false);
    // Unchecked cast: it relies on the true passed to Create, which gives the object a
    // RectTransform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  // Pixel bounds (top-left origin) of a UI element on an overlay canvas, whose world units are pixels.
  static Rect PixelRect(const RectTransform* rt, const FrameImage& img) {
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. With 1000 rows and corners
    // at y 300 and 450, the rectangle starts at row 550 and is 150 high.
    auto c = rt->worldCorners();
    return {c[0].x, static_cast<float>(img.height) - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
  }

  TestWorld w_;
  render::DesktopPlayer* player_ = nullptr;
  Camera* cam_ = nullptr;
  GameObject* canvas_ = nullptr;
};

bool Near(FrameImage::Pixel p, Color c, int tolerance = 40) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

std::string Describe(FrameImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Puts four kinds of drawing into one frame, far enough apart for each probe to meet just one of
// them.
TEST_F(RenderScene, CubeRingChineseTextAndHalfFilledImageShowWhereExpected) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  GameObject* cube = Primitives::Create(PrimitiveType::Cube, "Cube", Primitives::ColoredMaterial(Color::red()));
  cube->transform()->SetPosition({-1.5f, 2.5f, 0});
  cube->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  auto ringMat = std::make_shared<Material>("Maw/Ring");
  // A quarter turn. The probes below take one point in the filled quarter, two in empty ones and
  // one in the hole.
  ringMat->SetFloat("_Angle", 90);
  ringMat->SetColor("_MainColor", Color::green());
  ringMat->SetFloat("_InnerRadius", 0.2f);
  GameObject* ring = Primitives::Create(PrimitiveType::Quad, "Ring", ringMat);
  ring->transform()->SetPosition({1.5f, 2.5f, 0});
  ring->transform()->SetLocalScale({2, 2, 1});

  RectTransform* label = UiChild("Label", {0, -150}, {600, 200});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetText("你好");
  text->SetFontSize(140);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color::yellow());
  RectTransform* bar = UiChild("Bar", {0, -550}, {600, 120});
  auto* image = bar->gameObject()->AddComponent<Image>();
  image->SetColor(Color::blue());
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);

  FrameImage img = Draw();
  ASSERT_GT(img.width, 0);
  std::string error;
  EXPECT_TRUE(render::WritePng(img, std::string(MAW_BINARY_DIR) + "/render_scene.png", error)) << error;

  int x = 0, y = 0;
  // The middle of the cube's front face: the camera looks along +Z, and a side of 1.5 puts the
  // near face at z = -0.75.
  ScreenOf(*cam_, img, {-1.5f, 2.5f, -0.75f}, x, y);
  FrameImage::Pixel p = img.At(x, y);
  // Lighting changes the shade, so red only has to be bright and more than three times each other
  // channel.
  EXPECT_TRUE(p.r > 120 && p.r > 3 * p.g && p.r > 3 * p.b) << "cube front " << Describe(p);

  // Ring filled clockwise from 12 o'clock to 3: the upper-right quarter is green, the others show through.
  ScreenOf(*cam_, img, {1.5f + 0.45f, 2.5f + 0.45f, 0}, x, y);
  // 0.45 to the side and 0.45 up is on the quarter's diagonal, about 0.64 from the centre, so the
  // probe stays clear of the hole and of both ends of the fill.
  EXPECT_TRUE(Near(img.At(x, y), Color::green())) << "ring, filled quarter " << Describe(img.At(x, y));
  ScreenOf(*cam_, img, {1.5f - 0.45f, 2.5f + 0.45f, 0}, x, y);
  EXPECT_TRUE(Near(img.At(x, y), kBackground)) << "ring, empty quarter " << Describe(img.At(x, y));
  ScreenOf(*cam_, img, {1.5f + 0.45f, 2.5f - 0.45f, 0}, x, y);
  EXPECT_TRUE(Near(img.At(x, y), kBackground)) << "ring, past the angle " << Describe(img.At(x, y));
  ScreenOf(*cam_, img, {1.5f, 2.5f, 0}, x, y);
  EXPECT_TRUE(Near(img.At(x, y), kBackground)) << "ring, hole " << Describe(img.At(x, y));

  // The label: yellow glyph pixels inside its rectangle, none outside the glyphs' band.
  Rect r = PixelRect(label, img);
  // Counts over the label's whole rectangle. The wider tolerance of 60 also takes in pixels that
  // are slightly blended at the glyph edges.
  int yellow = 0;
  for (int py = static_cast<int>(r.y); py < static_cast<int>(r.yMax()); ++py)
    for (int px = static_cast<int>(r.x); px < static_cast<int>(r.xMax()); ++px)
      if (Near(img.At(px, py), Color::yellow(), 60)) ++yellow;
  EXPECT_GT(yellow, 400) << "glyph pixels of 你好";
  // Two ideographs side by side: both halves of the centred text carry ink.
  int left = 0, right = 0;
  for (int py = static_cast<int>(r.y); py < static_cast<int>(r.yMax()); ++py)
    for (int px = static_cast<int>(r.x); px < static_cast<int>(r.xMax()); ++px)
      if (Near(img.At(px, py), Color::yellow(), 60)) (px < r.center().x ? left : right)++;
  // If just one of the two characters were drawn, the total above might still pass, but one of
  // these halves would fail.
  EXPECT_GT(left, 150);
  EXPECT_GT(right, 150);

  Rect b = PixelRect(bar, img);
  int by = static_cast<int>(b.center().y);
  // The fill ends at half the width, so probes at a quarter and at three quarters lie well to
  // either side of that edge.
  EXPECT_TRUE(Near(img.At(static_cast<int>(b.x + b.width * 0.25f), by), Color::blue()))
      << "filled half " << Describe(img.At(static_cast<int>(b.x + b.width * 0.25f), by));
  EXPECT_TRUE(Near(img.At(static_cast<int>(b.x + b.width * 0.75f), by), kBackground))
      << "empty half " << Describe(img.At(static_cast<int>(b.x + b.width * 0.75f), by));
}

// Changes the mesh, the material and the layer in place and probes the same pixel after a single
// frame each time. A stale copy of the old data on the graphics device would show as the old
// colour.
TEST_F(RenderScene, MaterialChangesAndRuntimeMeshesShowOnTheNextFrame) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  auto mat = std::make_shared<Material>("Maw/Unlit");
  // White leaves the vertex colours unchanged, so the first probe sees the mesh's own red.
  mat->SetColor(Color::white());
  GameObject* tri = GameObject::Create("Tri");
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}});
  // The corners run clockwise as the camera sees them. Keep the order when changing the shape, as
  // it decides which side is the front.
  mesh->SetTriangles({0, 1, 2});
  mesh->SetColors({Color::red(), Color::red(), Color::red()});
  tri->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  tri->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  FrameImage img = Draw();
  int x = 0, y = 0;
  ScreenOf(*cam_, img, {0, -0.5f, 0}, x, y);
  EXPECT_TRUE(Near(img.At(x, y), Color::red())) << Describe(img.At(x, y));
  mesh->SetColors({Color::green(), Color::green(), Color::green()});
  img = Draw(1);
  EXPECT_TRUE(Near(img.At(x, y), Color::green())) << "re-uploaded mesh " << Describe(img.At(x, y));
  mat->SetColor(Color{0, 1, 0, 0.5f});  // faded: blended over the background
  img = Draw(1);
  // Half background and half green is (0.05, 0.55, 0.05), about (13, 140, 13) in bytes. The
  // tighter tolerance of 25 keeps this well apart from opaque green at 255.
  Color expect = Color::Lerp(kBackground, Color::green(), 0.5f);
  EXPECT_TRUE(Near(img.At(x, y), expect, 25)) << "faded " << Describe(img.At(x, y));
  // Objects on layers the camera does not see are not drawn.
  tri->SetLayer(5);
  // Clears bit 5 alone, the layer the triangle was just moved to, so every other layer stays
  // visible.
  cam_->cullingMask = ~(1 << 5);
  img = Draw(1);
  EXPECT_TRUE(Near(img.At(x, y), kBackground)) << "culled by mask " << Describe(img.At(x, y));
}

TEST_F(RenderScene, FogTintsDistantObjectsOnlyWhenOn) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  GameObject* far = Primitives::Create(PrimitiveType::Cube, "Far", Primitives::ColoredMaterial(Color::red(), "Maw/Unlit"));
  far->transform()->SetPosition({0, 0, 40});
  far->transform()->SetLocalScale({10, 10, 1});
  // The fog is fully set up while still switched off, so the first picture shows that these values
  // have no effect on their own.
  RenderSettings::SetFogColor(Color::white());
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(0);
  RenderSettings::SetFogEndDistance(60);
  FrameImage img = Draw();
  int x = img.width / 2, y = img.height / 2;
  EXPECT_TRUE(Near(img.At(x, y), Color::red())) << "fog off " << Describe(img.At(x, y));
  RenderSettings::SetFog(true);
  img = Draw(1);
  // 49.5 of 60 units into linear fog: mostly white.
  FrameImage::Pixel p = img.At(x, y);
  // The cube's front face is at z = 39.5 and the camera at -10, hence 49.5. A share of 49.5 / 60 =
  // 0.825 of white over red lifts green to about 210, inside the range, while red stays full.
  EXPECT_TRUE(p.r > 240 && p.g > 180 && p.g < 240) << "fog on " << Describe(p);
}

// A play field as the game shows it: a lit ground under a tilted camera, objects, the hole's ring lying on the
// ground, fog towards the horizon, a name label on a world canvas.
TEST_F(RenderScene, APlayFieldLooksRight) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  cam_->transform()->SetPosition({0, 12, -14});
  cam_->transform()->SetEulerAngles({40, 0, 0});
  // The same colour as the fog below, so that distant ground fades into the sky.
  cam_->backgroundColor = Color{0.55f, 0.75f, 0.95f, 1};
  // Finds the light by the name that Open gave it.
  GameObject::Find("Sun")->transform()->SetEulerAngles({50, -30, 0});
  RenderSettings::SetAmbientLight({0.35f, 0.35f, 0.4f, 1});
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color{0.55f, 0.75f, 0.95f, 1});
  RenderSettings::SetFogStartDistance(15);
  RenderSettings::SetFogEndDistance(60);
  GameObject* ground = Primitives::Create(PrimitiveType::Plane, "Ground", Primitives::ColoredMaterial({0.45f, 0.7f, 0.35f, 1}));
  ground->transform()->SetLocalScale({6, 1, 6});
  const Color colours[] = {Color::red(), Color::yellow(), {0.2f, 0.4f, 1, 1}, {1, 0.5f, 0.1f, 1}};
  for (int i = 0; i < 24; ++i) {
    GameObject* o = Primitives::Create(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, "Thing",
                                       Primitives::ColoredMaterial(colours[i % 4]));
    // Six columns 3 apart and four rows 6 apart. For i = 8 the column is 2 and the row 1, so x = 2
    // * 3 - 7.5 = -1.5 and z = 1 * 6 + 2 = 8.
    o->transform()->SetPosition({static_cast<float>(i % 6) * 3 - 7.5f, 0.5f, static_cast<float>(i / 6) * 6 + 2});
  }
  auto ringMat = std::make_shared<Material>("Maw/Ring");
  ringMat->SetColor("_MainColor", Color{0.2f, 1, 0.3f, 1});
  ringMat->SetColor("_BackColor", Color{0, 0, 0, 0.35f});
  ringMat->SetFloat("_Angle", 240);
  ringMat->SetFloat("_InnerRadius", 0.4f);
  GameObject* ring = Primitives::Create(PrimitiveType::Quad, "DirectionRing", ringMat);
  // Slightly above the ground at y = 0; at the same height the two surfaces would compete for the
  // same depth and flicker.
  ring->transform()->SetPosition({0, 0.02f, -2});
  ring->transform()->SetEulerAngles({90, 0, 0});  // lying flat, facing up
  ring->transform()->SetLocalScale({3, 3, 1});
  GameObject* hole = Primitives::Create(PrimitiveType::Cylinder, "Hole", Primitives::ColoredMaterial(Color::black(), "Maw/Unlit"));
  hole->transform()->SetPosition({0, 0.01f, -2});
  hole->transform()->SetLocalScale({2.2f, 0.01f, 2.2f});
  GameObject* nameCanvas = GameObject::Create("PlayerCanvas", true);
  nameCanvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  auto* nrt = static_cast<RectTransform*>(nameCanvas->transform());
  nrt->SetSizeDelta({300, 80});
  nrt->SetPosition({0, 2.5f, -2});
  // The same tilt as the camera, so the label faces it squarely.
  nrt->SetEulerAngles({40, 0, 0});
  // Canvas units become hundredths of a world unit, which makes the 300 by 80 label 3 by 0.8 units
  // in size.
  nrt->SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* name = GameObject::Create("NameTxt", true);
  name->transform()->SetParent(nameCanvas->transform(), false);
  static_cast<RectTransform*>(name->transform())->SetSizeDelta({300, 80});
  auto* nameText = name->AddComponent<Text>();
  nameText->SetText("玩家");
  nameText->SetFontSize(60);
  nameText->SetAlignment(TextAnchor::MiddleCenter);
  FrameImage img = Draw();
  std::string error;
  render::WritePng(img, std::string(MAW_BINARY_DIR) + "/render_field.png", error);
  int x = 0, y = 0;
  // About 14.97 units from the camera at (0, 12, -14), just short of the fog's start at 15, so
  // this shows the plain lit ground. Moving the point or the camera could bring fog into it.
  ScreenOf(*cam_, img, {4, 0, -6}, x, y);
  FrameImage::Pixel near = img.At(x, y);
  EXPECT_TRUE(near.g > near.r && near.g > near.b && near.g > 100) << "lit ground " << Describe(near);
  // About 40 units away, well into the fog between 15 and 60, so the fog's strong blue must show
  // against the near sample.
  ScreenOf(*cam_, img, {-5, 0, 24}, x, y);
  FrameImage::Pixel far = img.At(x, y);
  EXPECT_GT(far.b, near.b + 40) << "fogged ground " << Describe(far);
  // 1.3 from the centre lies between the black disc's edge at 2.2 / 2 = 1.1 and the ring's outer
  // edge at 3 / 2 = 1.5.
  ScreenOf(*cam_, img, {0, 0, -2 + 1.3f}, x, y);  // 12 o'clock of the ring, on its band
  EXPECT_TRUE(Near(img.At(x, y), Color{0.2f, 1, 0.3f, 1}, 60)) << "ring band " << Describe(img.At(x, y));
}

TEST_F(RenderScene, ScreenshotsArePngFilesOfTheFrame) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  // Runs the frame by hand instead of through Draw, because the screenshot has to be taken before
  // EndFrame.
  w_.engine().Frame(1.0 / 60);
  maw::test::TempDir dir;
  std::string error;
  ASSERT_TRUE(player->SaveScreenshot(dir.File("shot.png"), error)) << error;
  player->EndFrame();
  std::ifstream in(dir.File("shot.png"), std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // The PNG signature has these letters in its second to fourth bytes, so the first one is
  // skipped.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  // A folder that does not exist must give false and an error text that names the path.
  EXPECT_FALSE(player->SaveScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("nonexistent"), std::string::npos);
}

TEST_F(RenderScene, RunLoopStopsAtTheFrameLimitOrQuitAndWritesTheLastFrame) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  maw::test::TempDir dir;
  render::RunOptions run;
  run.maxFrames = 5;
  // Each frame counts as 0.1 s whatever the real clock says, so five frames end at 0.5 s. That
  // check is on the absolute time, so no frame may run before the loop.
  run.fixedDeltaTime = 0.1;
  run.paced = false;
  run.screenshotPath = dir.File("last.png");
  // Frames are compared as a difference from this count.
  int64_t before = w_.engine().time().frameCount;
  render::RunResult r = render::RunLoop(w_.engine(), *player, run);
  EXPECT_EQ(r.frames, 5);
  EXPECT_EQ(w_.engine().time().frameCount - before, 5);
  EXPECT_NEAR(w_.engine().time().time, 0.5, 1e-6);  // reproducible steps
  EXPECT_TRUE(r.screenshotOk) << r.error;
  EXPECT_TRUE(std::filesystem::exists(run.screenshotPath));
  EXPECT_FALSE(r.quit);
  // A negative limit means no limit, so only the quit request can end the second run. The cleared
  // path asks for no screenshot.
  run.maxFrames = -1;
  run.screenshotPath.clear();
  w_.engine().quitRequested = true;
  r = render::RunLoop(w_.engine(), *player, run);
  // The request was set before the loop began, yet one frame still runs and is counted.
  EXPECT_EQ(r.frames, 1);
  EXPECT_TRUE(r.quit);
}

TEST_F(RenderScene, TheEngineScreenFollowsTheDrawableAndTextIsMeasuredWithTheFont) {
  MAW_REQUIRE_WINDOW(player);
  Open(player);
  w_.step();
  int dw = 0, dh = 0;
  // Compared in drawable pixels, which on a dense display are more than the window's points.
  player->window().DrawableSize(dw, dh);
  EXPECT_EQ(Screen::width(), dw);
  EXPECT_EQ(Screen::height(), dh);
  RectTransform* rt = UiChild("Label", {0, 0}, {1000, 200});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetFontSize(100);
  text->SetText("你好");
  float cjk = text->preferredWidth();
  text->SetText("ii");
  float narrow = text->preferredWidth();
  // Two characters of size 100 give 200. The estimate without a font would give 2 * 0.55 * 100 =
  // 110 for either text, which fails this check; the narrow text must measure below about 80.
  EXPECT_NEAR(cjk, 200.0f, 12.0f);  // ideographs are one em wide in this font
  EXPECT_LT(narrow, cjk * 0.4f);     // real metrics, not the headless estimate (0.55 em a character)
}

}  // namespace
