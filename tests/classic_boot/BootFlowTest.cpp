/*
 * Runs the start of the game from the scene load through launch, preload and menu to the main
 * game, and checks services, saved data, language and screens on the way. Most tests start a
 * world, boot the scene, which enters the launch at once, and then step frames to reach later
 * procedures. Anything prepared by hand, such as a stored save or a slow downloader, therefore has
 * to be in place before the boot. Two further groups measure the frame on which the preload gives
 * way to the menu and show a web start-up halted by a page its host lacks.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BootFixture.h"
#include "classic_boot/Procedure_Launch.h"
#include "classic_boot/Procedure_MainGame.h"
#include "classic_boot/Procedure_Meun.h"
#include "classic_boot/Procedure_PreLoad.h"
#include "classic_ui/LocalizationMgr.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_Loading_Ctrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigRecords.h"
#include "foundation/SoundMgr.h"
#include "resources/ABPageMgr.h"
#include "resources/PageDownloader.h"

namespace {

using classic::ProcedureManager;
using classic::UIMgr;

// The boot runs on two content sets: a small one of its own (four skins, a loading screen, placeholder main and
// game screens, a level root template, a text table) and the game's own.
struct Content {
  const char* name;
  bool fixture;
  std::string assetsDir() const { return fixture ? maw::test::FixturePath("classic_boot/fixtures/boot") : std::string(); }
};
const Content kFixture{"Fixture", true};
const Content kGame{"Game", false};

// Each test body runs once per content set, so an expectation has to hold for both or branch on
// GetParam().fixture.
class BootFlow : public maw::test::BootTest, public ::testing::WithParamInterface<Content> {
 protected:
  BootFlow() : BootTest(GetParam().assetsDir()) {}
  // Asks the machine on each call instead of keeping a pointer, because a reload of the scene
  // brings a fresh machine in the middle of a test.
  static classic::Procedure_PreLoad* PreLoad() {
    return ProcedureManager::Instance().GetProcedure<classic::Procedure_PreLoad>();
  }
  // Names of the canvas's direct children in sibling order, so a comparison checks the stacking as
  // well as the set. The tests step a frame after a screen change before they read it, which lets
  // a closed screen leave the tree.
  static std::vector<std::string> Screens() {
    std::vector<std::string> out;
    for (auto* t : UIMgr::Instance()->canvas->transform()->children()) out.push_back(t->gameObject()->name());
    return out;
  }
};

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique
// within the suite.
std::string ContentName(const ::testing::TestParamInfo<Content>& info) { return info.param.name; }

TEST_P(BootFlow, BootSetsUpTheEngineAndItsServicesInOrder) {
  Start();
  // Switched on first, so that finding it off after the boot proves the boot did it.
  engine::Input::SetMultiTouchEnabled(true);
  Boot();
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  auto* boot = engine::Object::FindObject<classic::GameLanch>();
  ASSERT_TRUE(boot);
  std::vector<std::string> children;
  for (auto* t : boot->transform()->children()) children.push_back(t->gameObject()->name());
  EXPECT_EQ(children, (std::vector<std::string>{"ResMgr", "SoundMgr", "EventMgr", "UIMgr", "LocalizationMgr", "PoolMgr"}));
  EXPECT_EQ(UIMgr::Instance()->transform()->parent(), boot->transform());
  ASSERT_TRUE(UIMgr::Instance()->canvas);
  EXPECT_TRUE(UIMgr::Instance()->uicamera);
  EXPECT_EQ(Procedure(), "Procedure_Launch") << "the launch is entered inside the boot";
}

TEST_P(BootFlow, FirstStartSavesTheSkinListBeforeTheLoadingScreenShows) {
  Start();
  Boot();
  size_t skins = classic::GameConfigDataBase::GetConfigDatas<classic::HoleSkin>().size();
  ASSERT_GT(skins, 1u);
  // Built from the table's own size so that it follows the content: the first skin is True and
  // each further one adds ",False".
  std::string expected = "True";
  for (size_t i = 1; i < skins; ++i) expected += ",False";
  if (GetParam().fixture) {
    EXPECT_EQ(expected, "True,False,False,False");
  }
  // No frame has been stepped yet, so the list must have been filled and stored inside the boot
  // itself.
  EXPECT_EQ(classic::GameLocalMgr::Instance().holeLockArr(), expected);
  EXPECT_NE(StoredSave().find("\"holeLockArr\":\"" + expected + "\""), std::string::npos) << "saved at once";
  EXPECT_EQ(UIMgr::Instance()->GetViewByName("UI_Loading"), nullptr) << "before the loading screen";
  w->step();
  EXPECT_EQ(Procedure(), "Procedure_PreLoad") << "one frame of launch";
  EXPECT_TRUE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Loading"));
}

TEST_P(BootFlow, SecondStartLeavesAnExistingSkinListAlone) {
  Start();
  // No boot in this first world: the save is loaded, changed and stored by hand, to leave behind a
  // list that a boot would not have written.
  classic::GameLocalMgr::Instance().GetFromLocal();
  classic::GameLocalMgr::Instance().SetHoleLockArr("True,True");  // shorter than the table: not repaired
  ASSERT_TRUE(classic::GameLocalMgr::Instance().SaveToLocal());
  // Stopping resets the save manager and closes the preferences, so the second start can get the
  // list only from what was stored and not from memory.
  Stop();
  Start();
  Boot();
  w->step(3);
  EXPECT_EQ(classic::GameLocalMgr::Instance().holeLockArr(), "True,True");
  EXPECT_NE(StoredSave().find("\"holeLockArr\":\"True,True\""), std::string::npos);
}

TEST_P(BootFlow, DeviceLanguagesPickTheTextsAndTheLoadingImages) {
  struct Case {
    engine::SystemLanguage system;
    classic::LanguageType language;
  };
  const Case cases[] = {
      {engine::SystemLanguage::ChineseSimplified, classic::LanguageType::ChineseSimplified},
      {engine::SystemLanguage::Chinese, classic::LanguageType::ChineseSimplified},
      {engine::SystemLanguage::ChineseTraditional, classic::LanguageType::ChineseTraditional},
      {engine::SystemLanguage::Japanese, classic::LanguageType::English},
      {engine::SystemLanguage::French, classic::LanguageType::English},
      {engine::SystemLanguage::Unknown, classic::LanguageType::English},
  };
  // Each Start stops the previous world and resets the save manager and the procedures, so every
  // language begins as a first launch of its own, though the preferences folder stays the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Application::LanguageName(c.system));
    Start(c.system);
    Boot();
    auto* loc = classic::LocalizationMgr::Instance();
    EXPECT_EQ(loc->Language(), c.language);
    auto row = classic::GameConfigDataBase::GetConfigData<classic::LanguageConfig>("Tips/最大等级");
    // The column follows the case's expected language and not the manager's answer, so a wrongly
    // chosen language fails here as well.
    const std::string& want = c.language == classic::LanguageType::ChineseSimplified    ? row->ChineseSimplified
                              : c.language == classic::LanguageType::ChineseTraditional ? row->ChineseTraditional
                                                                                        : row->English;
    EXPECT_EQ(loc->GetValueByKey("Tips/最大等级"), want);
    // Keeps the check above meaningful: with equal texts in both columns, a lookup in the wrong
    // one would still pass.
    EXPECT_NE(row->ChineseTraditional, row->English);

    // One frame takes the launch to the preload, whose loading screen is looked at next.
    w->step();
    auto* loading = UIMgr::Instance()->GetViewByName("UI_Loading");
    ASSERT_TRUE(loading);
    const auto& logo = loading->ViewComponent<engine::Image>("Logo")->sprite();
    ASSERT_TRUE(logo) << "the logo of the language, from the built-in images";
    // The text table holds the image's name under "Loading/Logo", so the sprite follows the
    // language by the same lookup as the texts.
    EXPECT_EQ(logo->path(), "UGUI/UI_Images/" + loc->GetText("Loading/Logo"));
  }
}

TEST_P(BootFlow, ProceduresRunLaunchPreloadMenuThenMainGame) {
  Start();
  Boot();
  ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
  // 1 / 0.3 is about 3.33 s, the time of a bar that fills by 0.3 a second. The tolerance accepts
  // 3.23 to 3.43 s, which leaves room for the frames before and after it.
  EXPECT_NEAR(engine::Time::time(), 1.0 / 0.3, 0.1) << "the menu waits for the loading bar";
  UIMgr* ui = UIMgr::Instance();
  EXPECT_TRUE(ui->IsAvtiveUIctrl("UI_Main"));
  EXPECT_EQ(ui->GetViewByName("UI_Loading"), nullptr);
  auto* music = classic::SoundMgr::Instance()->music.get();
  ASSERT_TRUE(music->clip());
  EXPECT_EQ(music->clip()->path(), "AudioClip/BgLoop");
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->isPlaying());
  auto* root = engine::GameObject::Find("GameRoot(Clone)");
  ASSERT_TRUE(root) << "the level root exists from the moment the menu opens";
  EXPECT_TRUE(root->transform()->Find("LevelRoot"));
  bool hasCtrl = false;
  // Matched by type name, which works for a component that was itself added by name and needs no
  // header of its class.
  for (auto* c : root->components()) hasCtrl = hasCtrl || c->typeName() == "GameRootCtrl";
  EXPECT_TRUE(hasCtrl) << "added by class name";
  // The view manager has already forgotten the loading screen, but the canvas's children are
  // compared only after a full frame.
  w->step();
  // The game's content gives a new player the first-run hint over the menu.
  std::vector<std::string> menu = GetParam().fixture ? std::vector<std::string>{"UI_Main"}
                                                     : std::vector<std::string>{"UI_Main", "UI_NewPlayer"};
  EXPECT_EQ(Screens(), menu) << "the loading screen is gone";

  w->step(30);
  EXPECT_EQ(Procedure(), "Procedure_Meun") << "only the main screen moves on";
  // The change takes effect inside the call: the procedure and the screens are checked below
  // before another frame runs.
  ProcedureManager::Instance().ChangeProcedure<classic::Procedure_MainGame>();
  EXPECT_EQ(Procedure(), "Procedure_MainGame");
  EXPECT_TRUE(ui->IsAvtiveUIctrl("UI_Game"));
  EXPECT_EQ(ui->GetViewByName("UI_Main"), nullptr);
  w->step();
  EXPECT_EQ(Screens(), std::vector<std::string>{"UI_Game"});
}

TEST_P(BootFlow, AReloadedSceneStartsAgainAtTheLaunch) {
  Start();
  Boot();
  ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
  ASSERT_TRUE(PreLoad()->isOpen);
  // Unlike the LoadSceneNow behind Boot(), this load is carried out by the next frame, hence the
  // step after each call.
  engine::SceneManager::LoadScene(GetParam().fixture ? "Other" : "Sandbox");  // a visit elsewhere
  w->step();
  EXPECT_EQ(engine::Object::FindObject<classic::GameLanch>(), nullptr);
  // Asked of the machine directly, since Procedure() reads the boot component, which is gone with
  // its scene, and would return an empty name.
  EXPECT_EQ(ProcedureManager::Instance().currentProcedure(),
            ProcedureManager::Instance().GetProcedure<classic::Procedure_Meun>())
      << "the machine outlives its scene";
  engine::SceneManager::LoadScene("sceneMain");
  w->step();
  EXPECT_EQ(Procedure(), "Procedure_Launch");
  // It was true before the visit, so false here can only come from a new preload or a reset one.
  EXPECT_FALSE(PreLoad()->isOpen) << "a fresh machine";
  EXPECT_EQ(PreLoad()->curProcedureOwner, nullptr);
  ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
  EXPECT_TRUE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Main"));
  EXPECT_TRUE(engine::GameObject::Find("GameRoot(Clone)"));
}

// The tree dump writes components through their registered fields.
class PathContext : public engine::FieldWriteContext {
 public:
  // Object references are written as plain paths, which is enough to dump one component without
  // writing the whole scene.
  nlohmann::json ObjectRef(const engine::GameObject* obj) override { return obj->path(); }
  nlohmann::json AssetRef(const std::shared_ptr<engine::Asset>& a) override { return a->path(); }
};

TEST_P(BootFlow, TheBootShowsItsCurrentProcedureInTreeDumps) {
  Start();
  Boot();
  PathContext ctx;
  auto* boot = engine::Object::FindObject<classic::GameLanch>();
  // The default makes an unregistered field read as empty, so the comparison fails instead of the
  // lookup throwing.
  EXPECT_EQ(engine::WriteComponent(*boot, ctx).value("curProcedure", ""), "Procedure_Launch");
  w->step();
  EXPECT_EQ(engine::WriteComponent(*boot, ctx).value("curProcedure", ""), "Procedure_PreLoad");
}

INSTANTIATE_TEST_SUITE_P(Contents, BootFlow, ::testing::Values(kFixture, kGame), ContentName);

// Which of the two the preload waits for last: the bar (about 3.3 s) or the page start-up (slowed down through
// the web set-up's local host: 1.5 s per page).
struct WaitCase {
  Content content;
  bool slowStartUp;
};

class PreloadWaits : public maw::test::BootTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  PreloadWaits() : BootTest(GetParam().content.assetsDir()) {}
};

// Each round samples the bar and the pages before its step and the procedure after it. Equal frame
// numbers thus mean that the very first step after both were seen done opened the menu, neither
// earlier nor a frame late.
TEST_P(PreloadWaits, TheMenuOpensOnTheFirstFrameBothAreDone) {
  Start();
  if (GetParam().slowStartUp) {
    // The web set-up is chosen before the instance is fetched, and the downloader is replaced
    // before the boot, so that no page is requested through the default one.
    classic::ABPageMgr::SetUseWebSetup(true);
    classic::ABPageMgr* pages = classic::ABPageMgr::Instance();
    pages->SetDownloader(std::make_unique<classic::LocalPageDownloader>(pages->webPath, pages->pagePath, 1.5f));
  }
  Boot();
  w->step();
  ASSERT_EQ(Procedure(), "Procedure_PreLoad");
  bool barFirst = false, openFirst = false;
  int bothFrame = -1, menuFrame = -1;
  for (int frame = 0; frame < 1200 && menuFrame < 0; ++frame) {
    auto* pre = ProcedureManager::Instance().GetProcedure<classic::Procedure_PreLoad>();
    bool bar = pre->loadingShown();
    bool open = pre->isOpen;
    if (bar && !open) barFirst = true;
    if (open && !bar) openFirst = true;
    // Keeps the first such frame only; later rounds must not move it.
    if (bar && open && bothFrame < 0) bothFrame = frame;
    w->step();
    if (Procedure() == "Procedure_Meun") menuFrame = frame;
  }
  // Both counters start at -1. Without this check a menu that never opened could compare -1 with
  // -1 below and pass.
  ASSERT_GE(menuFrame, 0);
  EXPECT_EQ(menuFrame, bothFrame) << "the frame after both were seen done";
  // The device start-up is done at once and the bar fills on its own; the web start-up's bar follows the
  // downloads, so it is full only once the pages are in (in the frame the last one arrives, at the earliest).
  EXPECT_FALSE(barFirst);
  // With the start-up done at once, some frames must show the pages open while the bar is still
  // filling; otherwise the bar would not be what the menu waited for.
  if (!GetParam().slowStartUp) {
    EXPECT_TRUE(openFirst);
  }
  if (GetParam().slowStartUp) {
    // Four downloads of 1.5 s, one after the other, take 6 s. The limit of 5.5 s leaves some slack
    // but still fails if pages were fetched side by side or the delay was ignored.
    EXPECT_GT(engine::Time::time(), 5.5f) << "the main page and three pages, 1.5 s each";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreloadWaits,
                         ::testing::Values(WaitCase{kFixture, false}, WaitCase{kFixture, true}, WaitCase{kGame, false},
                                           WaitCase{kGame, true}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           // Joins the content and the speed, as in FixtureSlowStartUp, which
                           // keeps the four names distinct.
                           return std::string(info.param.content.name) +
                                  (info.param.slowStartUp ? "SlowStartUp" : "StartUpAtOnce");
                         });

// The web start-up from an asset host that lacks the page "ui": the bar never runs ahead of the downloads, and
// the missing page stops it with the message in the player's language, on a screen that stays (no hang, no menu).
class WebStartUp : public maw::test::BootTest {
 protected:
  WebStartUp() : BootTest("") {}
};

// The host folder receives every page of the start-up except "ui", so the downloads begin normally
// and fail partway, with the bar already moving.
TEST_F(WebStartUp, TheBarFollowsTheDownloadsAndAMissingPageStopsItWithAMessage) {
  maw::test::TempDir host;
  Start();
  classic::ABPageMgr::SetUseWebSetup(true);
  classic::ABPageMgr* pages = classic::ABPageMgr::Instance();
  for (const char* page : {"Android", "prefabs", "audio"})
    std::filesystem::copy_file(pages->pagePath + "/" + page, host.File(page));
  // Serves the pages from the incomplete folder instead of pagePath, at 0.5 s each.
  pages->SetDownloader(std::make_unique<classic::LocalPageDownloader>(pages->webPath, host.path(), 0.5f));
  Boot();
  float lastShown = 0.0f;
  // Runs all 600 frames with no early exit, so a loading screen that closed late or a bar that
  // jumped after the failure would still be caught.
  for (int frame = 0; frame < 600; ++frame) {
    w->step();
    auto* loading = dynamic_cast<classic::UI_Loading_Ctrl*>(UIMgr::Instance()->GetViewByName("UI_Loading"));
    ASSERT_TRUE(loading) << "frame " << frame;
    // The margin only absorbs float rounding; the bar may lag behind the downloads but not lead
    // them.
    EXPECT_LE(loading->loadSchedule, pages->setupProgress() + 1e-6f) << "frame " << frame;
    lastShown = loading->loadSchedule;
  }
  EXPECT_EQ(Procedure(), "Procedure_PreLoad");
  EXPECT_LT(lastShown, 1.0f);
  EXPECT_NE(pages->setupError().find("ui"), std::string::npos) << pages->setupError();
  engine::GameObject* error = UIMgr::Instance()->GetViewByName("UI_Loading")->View("Error");
  // The pointer is tested first, so a view without this node fails the assertion instead of
  // crashing.
  ASSERT_TRUE(error && error->activeInHierarchy());
  EXPECT_EQ(error->GetComponent<engine::Text>()->text(),
            "Could not download the game. Check your connection and reload the page.");
}

}  // namespace
