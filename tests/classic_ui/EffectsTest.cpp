/*
 * Exercises the UI layer's small helpers one by one: digests and random text, sprite animation,
 * the flow light, scratch cards, mesh combining, screenshots, the frame counter and pointer
 * lookup. Each component runs in its own TestWorld, where time moves only by stepping and input is
 * injected between frames. Components pick up their settings when they wake, so objects that need
 * settings are built inactive and then switched on.
 */
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classic_ui/CombineMesh.h"
#include "classic_ui/ImageAnimation.h"
#include "classic_ui/ImageFlow.h"
#include "classic_ui/MouseOverController.h"
#include "classic_ui/ScratchTest.h"
#include "classic_ui/ScreenShot.h"
#include "classic_ui/TestScene.h"
#include "classic_ui/show_fps.h"
#include "classic_ui/utils.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/HeadlessDebugGui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeAds.h"
#include "support/TestWorld.h"
#include "support/UiObjects.h"

namespace {

using classic::ImageAnimation;
using classic::utils;

// Cuts n sprites of 8 x 8 side by side from one sheet, at x = 0, 8, 16 and so on. Each is a
// separate object, which lets Shown tell frames apart by pointer.
std::vector<std::shared_ptr<engine::Sprite>> Frames(int n) {
  auto sheet = std::make_shared<engine::Texture2D>(8 * n, 8);
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (int i = 0; i < n; ++i)
    out.push_back(engine::Sprite::Create(sheet, {static_cast<float>(8 * i), 0, 8, 8}));
  return out;
}

TEST(ClassicUtils, DigestsOfTextAndFileAgreeInTheirCases) {
  struct Vector {
    std::string text, md5;
  } vectors[] = {{"", "D41D8CD98F00B204E9800998ECF8427E"},
                 {"abc", "900150983CD24FB0D6963F7D28E17F72"},
                 {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"}};
  maw::test::TempDir dir;
  for (const Vector& v : vectors) {
    // The text digest is in upper case and the file digest in lower case, so the expected value is
    // converted before the second comparison.
    EXPECT_EQ(utils::md5(v.text), v.md5);
    dir.Write("f", v.text);
    std::string lower = v.md5;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(utils::GetMD5HashFromFile(dir.File("f")), lower);
  }
  EXPECT_EQ(utils::md5("黑洞"), utils::md5(std::string("\xE9\xBB\x91\xE6\xB4\x9E"))) << "UTF-8 bytes";
  try {
    utils::GetMD5HashFromFile(dir.File("missing"));
    FAIL() << "a missing file throws";
  } catch (const std::runtime_error& e) {
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
  }
}

TEST(ClassicUtils, RandomTextsUseTheSixtyTwoCharacters) {
  EXPECT_EQ(utils::rand_str(0), "");
  EXPECT_EQ(utils::rand_str(-3), "");
  std::string s = utils::rand_str(4000);
  ASSERT_EQ(s.size(), 4000u);
  std::set<char> seen(s.begin(), s.end());
  for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  // 4000 draws give each of the 62 characters about 64 chances, so a fair generator shows nearly
  // every one. The bound of 55 leaves room for chance.
  EXPECT_GT(seen.size(), 55u);
  EXPECT_NE(utils::rand_str(16), utils::rand_str(16)) << "seeded from the system each time";
}

TEST(ClassicUtils, DestroyAllChildrenIsImmediate) {
  maw::test::TestWorld w;
  auto* parent = engine::GameObject::Create("P");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("C")->transform()->SetParent(parent->transform(), false);
  utils::DestroyAllChildren(parent->transform());
  // Checked without stepping a frame, so a destruction put off to the frame's end would fail here.
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

class AnimationTest : public ::testing::Test {
 protected:
  // Frames of 1/20 s: a 10 fps animation steps every second frame.
  AnimationTest() : w(Eighths()) {}
  static maw::test::TestWorld::Options Eighths() {
    maw::test::TestWorld::Options o;
    o.frameTime = 0.05;
    return o;
  }
  // Builds an animation at 10 images per second with the given end behaviour. With playAwake false
  // it waits for a key or a Play call.
  ImageAnimation* Make(int frames, ImageAnimation::State1 condition, bool isStop, bool playAwake = true) {
    auto* go = engine::GameObject::Create("Anim", true);
    go->SetActive(false);  // the settings go in before Awake
    go->AddComponent<engine::Image>();
    auto* a = go->AddComponent<ImageAnimation>();
    a->sprit_arr = Frames(frames);
    a->condition = condition;
    a->isStop = isStop;
    a->Play_Awake = playAwake;
    a->frame_number = 10;
    go->SetActive(true);
    return a;
  }
  // Finds the index of the sprite on the Image by comparing pointers. Returns -1 when the image
  // shows none of the animation's frames.
  static int Shown(ImageAnimation* a) {
    auto* image = a->gameObject()->GetComponent<engine::Image>();
    for (size_t i = 0; i < a->sprit_arr.size(); ++i)
      if (image->sprite() == a->sprit_arr[i]) return static_cast<int>(i);
    return -1;
  }
  // Steps the world and records the shown index after each step, so the first entry is the state
  // after one frame, not before it.
  std::vector<int> Every(ImageAnimation* a, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      w.step();
      out.push_back(Shown(a));
    }
    return out;
  }
  maw::test::TestWorld w;
};

TEST_F(AnimationTest, OnceStopsOnItsLastFrameAndTellsSo) {
  ImageAnimation* a = Make(4, ImageAnimation::State1::once, true);
  int done = 0;
  a->onCompleteEvent = [&] { ++done; };
  EXPECT_EQ(Shown(a), 0);
  // A step needs 0.1 s, or two frames: the first frame counts half a step, the second shows image
  // 1, the fourth 2 and the sixth 3, where it stays.
  EXPECT_EQ(Every(a, 10), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a->isplay);
  a->Play();
  EXPECT_EQ(Every(a, 2), (std::vector<int>{0, 1})) << "played again from the start";
}

TEST_F(AnimationTest, OnceWithoutStopGoesBackAndLoopWraps) {
  ImageAnimation* once = Make(3, ImageAnimation::State1::once, false);
  ImageAnimation* loop = Make(3, ImageAnimation::State1::loop, true);
  std::vector<int> a, b;
  for (int i = 0; i < 8; ++i) {
    w.step();
    a.push_back(Shown(once));
    b.push_back(Shown(loop));
  }
  // Both reach the end at the sixth frame and show image 0 again. The once animation goes idle
  // there, while the loop keeps counting and shows image 1 at the eighth.
  EXPECT_EQ(a, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 0}));
  EXPECT_EQ(once->play_state, ImageAnimation::State::idle);
  EXPECT_EQ(b, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
}

TEST_F(AnimationTest, KeysPlayReplayStopAndPause) {
  ImageAnimation* a = Make(4, ImageAnimation::State1::loop, true, false);
  EXPECT_EQ(Every(a, 3), (std::vector<int>{0, 0, 0})) << "waits for a play";
  w.key(engine::KeyCode::A);  // (the key's own frame is the first played)
  // The key's frame already counted half a step, so the next frame completes it and shows image 1.
  EXPECT_EQ(Every(a, 4), (std::vector<int>{1, 1, 2, 2}));
  w.key(engine::KeyCode::P);
  // Pausing keeps the half step counted after image 2 appeared. The resuming key's own frame
  // therefore completes it and shows image 3 at once.
  EXPECT_EQ(Every(a, 4), (std::vector<int>{2, 2, 2, 2}));
  w.key(engine::KeyCode::A);
  EXPECT_EQ(Shown(a), 3) << "resumes from the pause, half a step already counted";
  EXPECT_EQ(Every(a, 3), (std::vector<int>{3, 0, 0}));
  w.key(engine::KeyCode::D);
  EXPECT_EQ(Every(a, 3), (std::vector<int>{0, 0, 0}));
  a->Play();
  w.step(3);
  EXPECT_EQ(Shown(a), 1);
  w.key(engine::KeyCode::S);
  EXPECT_EQ(Shown(a), 0) << "replayed from the first frame";
  // The replay's key frame counts as the first half step, so image 1 comes with the very next
  // frame.
  EXPECT_EQ(Every(a, 2), (std::vector<int>{1, 1}));
}

TEST_F(AnimationTest, DraggingLeftShowsTheNextFrameAndRightThePrevious) {
  ImageAnimation* a = Make(3, ImageAnimation::State1::loop, true, false);
  a->isDragScrenn = true;
  w.pointerDown({500, 500});
  w.step();
  EXPECT_TRUE(a->isDrag);
  std::vector<int> seen;
  for (float x : {480.0f, 460.0f, 440.0f, 460.0f, 480.0f, 500.0f}) {
    w.pointerMove({x, 500});
    w.step();
    seen.push_back(Shown(a));
  }
  // Each frame with movement changes the image by one, whatever was shown before, and wraps at
  // both ends: left from 2 gives 0, right from 0 gives 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 2, 1, 0}));
  w.pointerUp({500, 500});
  w.step();
  EXPECT_FALSE(a->isDrag);
}

TEST_F(AnimationTest, MissingPiecesAreLogged) {
  auto* bare = engine::GameObject::Create("Bare");
  // The object is active, so the component wakes inside AddComponent and the message is there
  // before any frame runs.
  bare->AddComponent<ImageAnimation>();
  EXPECT_TRUE(w.logs().Contains("Image为空，请添加Image组件！！！"));
  auto* go = engine::GameObject::Create("NoFrames");
  go->AddComponent<engine::Image>();
  go->AddComponent<ImageAnimation>();
  EXPECT_TRUE(w.logs().Contains("sprite数组为0，请给sprite数组添加元素！！！"));
  w.step(3);  // and nothing breaks
}

TEST(FlowLight, TheImageGetsAMaterialThatFollowsTheSettings) {
  maw::test::TestWorld w;
  engine::GameObject* canvas = maw::test::MakeCanvas();
  engine::Image* image = maw::test::MakeImage("Shine", canvas, {0, 0}, {200, 100});
  auto sheet = std::make_shared<engine::Texture2D>(256, 128);
  // The sprite covers 128 x 64 of a 256 x 128 sheet starting at (64, 32), so the size rates are
  // 0.5 and the offset rates 0.25. The shader needs them to work within the sprite's part of the
  // sheet.
  image->SetSprite(engine::Sprite::Create(sheet, {64, 32, 128, 64}));
  image->gameObject()->SetActive(false);
  auto* flow = image->gameObject()->AddComponent<classic::ImageFlow>();
  // This length and the skew below lie outside the accepted ranges. The material is expected to
  // receive them limited to 0.5 and 0.
  flow->length = 0.9f;
  flow->skewRadio = -2;
  image->gameObject()->SetActive(true);
  ASSERT_TRUE(image->material());
  EXPECT_EQ(image->material()->shader()->name(), "UI/FlowLight");
  EXPECT_FLOAT_EQ(flow->widthRate, 0.5f);
  EXPECT_FLOAT_EQ(flow->heightRate, 0.5f);
  EXPECT_FLOAT_EQ(flow->xOffsetRate, 0.25f);
  EXPECT_FLOAT_EQ(flow->yOffsetRate, 0.25f);
  w.advance(1.0);
  const auto& m = *image->material();
  EXPECT_FLOAT_EQ(m.GetFloat("_Lengthlitandlar"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_SkewRadio"), 0);
  EXPECT_NEAR(m.GetFloat("_MoveTime"), 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Power"), 0.55f);
  EXPECT_FLOAT_EQ(m.GetFloat("_WidthRate"), 0.5f);
  EXPECT_EQ(m.GetColor("_FlowlightColor"), flow->color);
}

// A 100 x 100 card in the middle of the canvas with a texture of the same size, so a screen point
// (x, y) falls on pixel (x - 490, y - 910). The press at (540, 960) hits pixel (50, 50).
class ScratchCard : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = maw::test::MakeCanvas();
    auto* go = engine::GameObject::Create("Card", true);
    go->SetActive(false);
    go->transform()->SetParent(canvas->transform(), false);
    auto* raw = go->AddComponent<engine::RawImage>();
    auto rt = engine::RectTransform::Of(go->transform());
    rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto cover = std::make_shared<engine::Texture2D>(100, 100);
    // The cover is fully opaque, so all 10000 pixels count towards the total that the cleared
    // share is measured against.
    cover->SetPixels(std::vector<engine::Color>(100 * 100, engine::Color(0.5f, 0.5f, 0.5f, 1)));
    cover->Apply();
    raw->SetTexture(cover);
    // Kept to show later that rubbing leaves the source texture untouched.
    original = cover;
    card = go->AddComponent<classic::ScratchTest>();
    card->brushSize = 20;
    card->eraserStartEvent = [this] { ++started; };
    card->eraserEndEvent = [this] { ++ended; };
    go->SetActive(true);
    w.step();
  }
  // Press and release get a frame each. Without the step between them the card would have no frame
  // in which to see the pointer held.
  void Rub(engine::Vector2 p) {
    w.pointerDown(p);
    w.step();
    w.pointerUp(p);
    w.step();
  }
  maw::test::TestWorld w;
  engine::GameObject* canvas = nullptr;
  classic::ScratchTest* card = nullptr;
  std::shared_ptr<engine::Texture2D> original;
  int started = 0, ended = 0;
};

TEST_F(ScratchCard, RubbingClearsTheBrushDiscOnACopyOfTheTexture) {
  ASSERT_TRUE(card->MyTex);
  EXPECT_NE(card->MyTex, original) << "the card draws on a copy";
  EXPECT_EQ(card->maxColorA, 10000);
  Rub({540, 960});
  EXPECT_EQ(started, 1);
  EXPECT_EQ(card->MyTex->GetPixel(50, 50).a, 0);
  // 21 pixels from the centre is just past the brush radius of 20.
  EXPECT_EQ(card->MyTex->GetPixel(50, 71).a, 1) << "outside the brush";
  EXPECT_EQ(original->GetPixel(50, 50).a, 1);
  // A disc of radius 20 covers about 1257 pixels. The tolerance of 60 allows for the jagged rim of
  // a disc made of whole pixels.
  EXPECT_NEAR(card->colorA, 3.14159 * 20 * 20, 60);
  int cleared = card->colorA;
  Rub({540, 960});
  EXPECT_EQ(card->colorA, cleared) << "cleared pixels count once";
  Rub({900, 300});
  EXPECT_EQ(card->colorA, cleared) << "outside the card";
  EXPECT_EQ(started, 1);
}

TEST_F(ScratchCard, TheFirstCheckAtTheRateFinishesTheCard) {
  card->rate = 60;
  Rub({540, 960});
  // One disc is about 12.6 percent of the card, so the check run in this time finds progress above
  // 0 but below the rate of 60.
  w.advance(0.25);
  EXPECT_GT(card->fate, 0);
  EXPECT_EQ(ended, 0);
  // Centres 20 apart with a brush of radius 20 overlap, so this grid clears most of the card and
  // passes the rate.
  for (float x : {500.0f, 520.0f, 560.0f, 580.0f})
    for (float y : {920.0f, 940.0f, 960.0f, 980.0f, 1000.0f}) Rub({x, y});
  w.advance(0.25);
  EXPECT_GE(card->fate, 60);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(card->isEndEraser);
  EXPECT_FALSE(card->gameObject()->activeSelf());
  int cleared = card->colorA;
  // More time must neither raise the end event again nor change the count, since the finished card
  // has switched itself off.
  w.advance(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(card->colorA, cleared);
}

TEST_F(ScratchCard, ADragFillsTheGapsAlongItsCurve) {
  w.pointerDown({500, 960});
  w.step();
  w.pointerMove({510, 960});
  w.step();
  w.pointerMove({580, 960});  // 70 px at radius 12: five inner points
  w.step();
  w.pointerUp({580, 960});
  w.step();
  // The drag from 500 to 580 runs over pixels 10 to 90 of row 50. Sampling every tenth pixel would
  // reveal a gap between the two distant pointer positions.
  for (int x = 10; x <= 90; x += 10) EXPECT_EQ(card->MyTex->GetPixel(x, 50).a, 0) << x;
}

TEST(ScratchCardWithoutTexture, IsLoggedAndDoesNothing) {
  maw::test::TestWorld w;
  auto* go = engine::GameObject::Create("Card", true);
  go->SetActive(false);
  go->AddComponent<engine::RawImage>();
  auto* card = go->AddComponent<classic::ScratchTest>();
  go->SetActive(true);
  EXPECT_TRUE(w.logs().Contains("ScratchTest"));
  // Called directly, without the pointer, to show that erasing with no texture returns before the
  // start flag is set.
  card->Erase({540, 960});
  EXPECT_FALSE(card->isStartEraser);
}

TEST(MeshCombiner, PartsBecomeOneMeshWithASubMeshAndMaterialEach) {
  maw::test::TestWorld w;
  auto* root = engine::GameObject::Create("Root");
  // Added before the parts exist. The combining waits for the first frame, so children attached
  // until then are included.
  root->AddComponent<classic::CombineMesh>();
  std::vector<std::shared_ptr<engine::Material>> mats;
  for (int i = 0; i < 2; ++i) {
    auto* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    part->transform()->SetLocalPosition({i * 10.0f, 0, 0});
    part->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    mats.push_back(std::make_shared<engine::Material>("Maw/Lit"));
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mats.back());
  }
  w.step();
  auto* filter = root->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh());
  const engine::Mesh& m = *filter->sharedMesh();
  int cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube)->vertexCount();
  EXPECT_EQ(m.vertexCount(), 2 * cube);
  EXPECT_EQ(m.subMeshCount(), 2);
  // Unit cubes centred at x = 0 and x = 10 reach from -0.5 to 10.5, which makes 11. Without the
  // parts' positions applied the size would be 1.
  EXPECT_NEAR(m.bounds().size().x, 11, 1e-4) << "in world space";
  // Materials must follow the order of the children, because submesh i is drawn with material i.
  EXPECT_EQ(root->GetComponent<engine::MeshRenderer>()->sharedMaterials(), mats);
  // The parts are switched off once merged, otherwise they would be drawn a second time on top of
  // the combined mesh.
  for (engine::Transform* part : root->transform()->children()) EXPECT_FALSE(part->gameObject()->activeSelf());
  EXPECT_TRUE(root->activeSelf());
}

TEST(ScreenPicture, HeadlessRunsLogTheKeyAndDrawnFramesBecomeTheImage) {
  maw::test::TestWorld w;
  engine::GameObject* canvas = maw::test::MakeCanvas();
  engine::Image* shown = maw::test::MakeImage("Shown", canvas, {0, 0}, {100, 100});
  auto* shot = engine::GameObject::Create("Shot")->AddComponent<classic::ScreenShot>();
  shot->img = shown;
  w.step();
  ASSERT_TRUE(shot->texture);
  EXPECT_EQ(shot->texture->width(), engine::Screen::width());
  w.key(engine::KeyCode::P);
  // No frame reader is set yet, so the key press is logged but no picture is written.
  w.step(2);
  EXPECT_TRUE(w.logs().Contains("ScreenShot"));
  EXPECT_FALSE(w.logs().Contains("write a pic"));

  // A frame of 2 x 2: red above, blue below.
  engine::Screen::SetFrameReader([](int& fw, int& fh, std::vector<uint8_t>& rgba) {
    fw = 2, fh = 2;
    // Rows come top first, four bytes per pixel. GetPixel counts y from the bottom, so the red
    // first row has to end up at y = 1.
    rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    return true;
  });
  w.key(engine::KeyCode::P);
  w.step(2);
  // The reader is static on Screen and would stay in place for later tests, so it is removed right
  // after use.
  engine::Screen::SetFrameReader(nullptr);
  EXPECT_TRUE(w.logs().Contains("write a pic"));
  ASSERT_TRUE(shown->sprite());
  EXPECT_EQ(shown->sprite()->texture(), shot->texture);
  EXPECT_EQ(shot->texture->GetPixel(0, 1).r, 1) << "the top row is red";
  EXPECT_EQ(shot->texture->GetPixel(0, 0).b, 1);
  EXPECT_EQ(shown->sprite()->pivot(), (engine::Vector2{0, 0}));
}

TEST(FrameCounter, ShowsFramesPerSecondOfEachHalfSecond) {
  maw::test::TestWorld w;
  auto* fps = engine::GameObject::Create("Fps")->AddComponent<classic::show_fps>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  // Long enough for two half-second windows to close, so the value comes from a full window and
  // not from the first frames.
  w.advance(1.2);
  EXPECT_NEAR(fps->fps, 60, 1);
  w.step();
  EXPECT_TRUE(engine::DebugGui::headless()->HasLabel(fps->Label()));
  EXPECT_EQ(fps->Label().rfind("FPS:", 0), 0u);
  // Compares the length and not the digits: the value may differ slightly from 60, but it must
  // keep two decimals.
  EXPECT_EQ(fps->Label().size(), std::string("FPS:60.00").size());
}

TEST(PointerOver, FindsTheUiElementOfACanvasAndTheObjectSeenThroughACamera) {
  maw::test::TestWorld w;
  engine::GameObject* canvas = maw::test::MakeCanvas();
  engine::Image* button = maw::test::MakeImage("Button", canvas, {0, 0}, {200, 200});
  w.pointerMove({540, 960});
  w.step();
  EXPECT_EQ(classic::MouseOverController::GetOverUI(canvas), button->gameObject());
  // The button covers 440 to 640 by 860 to 1060 around the canvas centre, so this corner point
  // lies outside it and nothing is found.
  w.pointerMove({10, 10});
  w.step();
  EXPECT_EQ(classic::MouseOverController::GetOverUI(canvas), nullptr);

  auto* cam = engine::GameObject::Create("Cam");
  cam->AddComponent<engine::Camera>();
  // From z = -10 the camera looks along +z at the box at the origin. The ray through the screen
  // centre hits it, and the one through the corner passes by.
  cam->transform()->SetPosition({0, 0, -10});
  auto* box = engine::GameObject::Create("Box");
  box->AddComponent<engine::BoxCollider>();
  w.pointerMove({540, 960});
  w.step();
  EXPECT_EQ(classic::MouseOverController::GetOverGameObject(cam), box);
  w.pointerMove({5, 5});
  w.step();
  EXPECT_EQ(classic::MouseOverController::GetOverGameObject(cam), nullptr);
}

TEST(TestSceneParts, ShowsTheMoreGamesWidgetAndGoesBackToTheFirstScene) {
  maw::test::TestWorld::Options o;
  o.config.assetsDir = maw::test::FixturePath("classic_ui/fixtures/assets");  // its build list: UiScene
  maw::test::TestWorld w(o);
  // Must be installed before the component is added, because TestScene asks for the widget as it
  // wakes, without a frame in between.
  auto ads = maw::test::FakeAds::Install();
  auto* go = engine::GameObject::Create("TestScene");
  auto* scene = go->AddComponent<classic::TestScene>();
  EXPECT_EQ(ads->calls, std::vector<std::string>{"showMoreGamesWidget 0 TestScene"});
  scene->onBtnClickListener();
  // The scene change is checked after a frame, which gives the load requested by the click time to
  // take effect.
  w.step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "UiScene");
  // The installed ads object is global, so the fake is taken out again before another test runs.
  nimb::Ads::Install(nullptr);
}

}  // namespace
