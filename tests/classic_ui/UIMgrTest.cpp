/*
 * Tests the UI manager: finding the canvas, creating and registering screens, indexing their
 * elements, resolving names and removing screens. A counting controller defined here is registered
 * as a component so that the manager can create it for the template UI_Test. Results are read from
 * three places: the registry uiDic, the children of the canvas, and references that turn false
 * when their object is destroyed. Removal clears the registry at once, but the objects go with the
 * next frame, so tests step the world before checking them.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "classic_ui/UI_BgTips_Ctrl.h"
#include "classic_ui/UI_Tips_Ctrl.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

// A fixture screen's controller: counts its hooks and records what ResetText saw.
class UI_Test_Ctrl : public UI_ctrl {
 public:
  int created = 0;
  int resets = 0;
  size_t viewSizeAtReset = 0;
  void OnCreate() override {
    UI_ctrl::OnCreate();
    ++created;
  }
  void ResetText() override {
    ++resets;
    // Compared later with the final size of the index: an equal value shows that the elements were
    // indexed before this hook ran.
    viewSizeAtReset = view.size();
  }
};

// The manager looks for a class named after the screen plus "_Ctrl", so UI_Test needs this
// registration to be shown at all.
MAW_COMPONENT(UI_Test_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic

namespace {

using classic::UI_ctrl;
using classic::UI_Test_Ctrl;
using classic::UIMgr;
using maw::test::ClassicUiTest;

// Names of the canvas's direct children in sibling order, used to see that no second or half-made
// screen is left there.
std::vector<std::string> CanvasChildren(UIMgr* ui) {
  std::vector<std::string> out;
  for (auto* t : ui->canvas->transform()->children()) out.push_back(t->gameObject()->name());
  return out;
}

TEST_F(ClassicUiTest, InitFindsTheCanvasAndItsCamera) {
  ASSERT_TRUE(ui->canvas);
  EXPECT_EQ(ui->canvas->name(), "Canvas");
  ASSERT_TRUE(ui->uicamera);
  EXPECT_EQ(ui->uicamera->gameObject()->name(), "UICamera");
  EXPECT_TRUE(ui->uiDic.empty());
}

TEST_F(ClassicUiTest, ShowingARegisteredScreenOnlyReactivatesIt) {
  auto* first = ui->ShowUIView<UI_Test_Ctrl>("UI_Test", "");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->created, 1) << "the creation hook runs inside ShowUIView";
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(first->viewSizeAtReset, first->view.size()) << "ResetText sees the indexed elements";
  EXPECT_EQ(first->gameObject()->name(), "UI_Test");
  EXPECT_EQ(first->transform()->parent(), ui->canvas->transform());
  EXPECT_EQ(ui->GetViewByName("UI_Test"), first);
  EXPECT_TRUE(ui->IsAvtiveUIctrl("UI_Test"));

  // Hidden by hand, the screen stays registered but no longer counts as active, and an unknown
  // name counts as inactive too.
  first->gameObject()->SetActive(false);
  EXPECT_FALSE(ui->IsAvtiveUIctrl("UI_Test"));
  EXPECT_FALSE(ui->IsAvtiveUIctrl("UI_Other"));
  EXPECT_EQ(ui->ShowUIView("UI_Test", ""), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->created, 1);
  // A second instance would appear here as another child.
  EXPECT_EQ(CanvasChildren(ui), std::vector<std::string>{"UI_Test"});
}

TEST_F(ClassicUiTest, ViewIndexesEveryPathAndTheFirstSiblingOfANameWins) {
  UI_ctrl* ctrl = ui->ShowUIView("UI_Test");
  ASSERT_TRUE(ctrl);
  std::set<std::string> keys;
  for (auto& [k, v] : ctrl->view) keys.insert(k);
  EXPECT_EQ(keys, (std::set<std::string>{"Btn", "Plain", "Bar", "Root", "Root/Label", "Dup", "Dup/A", "Scaled"}));
  // Child 4 is the earlier of the siblings called Dup. The later one and its children get no
  // entry, which is why Dup/B is not found below.
  EXPECT_EQ(ctrl->view.at("Dup").get(), ctrl->transform()->GetChild(4)->gameObject());
  EXPECT_EQ(ctrl->View("Dup/B"), nullptr);
  EXPECT_TRUE(w->logs().Contains("Screen UI_Test has no element Dup/B"));
}

TEST_F(ClassicUiTest, ControllerNamesDropLeadingPathsAndOverridesPickTheTemplate) {
  struct Case {
    const char* name;
    const char* stripped;
  };
  // A slash in first place is not a separator, so "/UI_Main" stays whole, while a trailing one
  // leaves an empty name.
  for (const Case& c : {Case{"UI_Main", "UI_Main"}, Case{"Folder/Sub/UI_Main", "UI_Main"},
                        Case{"/UI_Main", "/UI_Main"}, Case{"A/", ""}})
    EXPECT_EQ(UIMgr::StripPath(c.name), c.stripped) << c.name;

  // The first argument names the controller class after its path is dropped, and the second names
  // the template to instantiate.
  auto* ctrl = ui->ShowUIView<UI_Test_Ctrl>("Folder/UI_Test", "UI_Test");
  ASSERT_TRUE(ctrl);
  EXPECT_EQ(ui->GetViewByName("UI_Test"), ctrl) << "registered under the instance's name";
}

TEST_F(ClassicUiTest, MissingTemplatesAndControllerClassesShowNothing) {
  EXPECT_EQ(ui->ShowUIView("UI_Nope"), nullptr);
  EXPECT_TRUE(w->logs().Contains("UIMgr: no screen template UGUI/UI_Prefabs/UI_Nope"));
  // This template exists but its controller class does not. The canvas must still end up empty, so
  // a copy made before the failure may not stay behind.
  EXPECT_EQ(ui->ShowUIView("UI_NoCtrl"), nullptr);
  EXPECT_TRUE(w->logs().Contains("UIMgr: no screen controller class UI_NoCtrl_Ctrl"));
  EXPECT_TRUE(ui->uiDic.empty());
  EXPECT_TRUE(CanvasChildren(ui).empty());
}

TEST_F(ClassicUiTest, RemoveUIViewUsesTheLastPathSegment) {
  UI_ctrl* ctrl = ui->ShowUIView("UI_Test");
  engine::Ref<engine::GameObject> screen = ctrl->gameObject();
  ui->RemoveUIView("/UI_Test");  // only "/" is first: not stripped, no such child
  ui->RemoveUIView("UI_Nope");
  // Both calls above matched nothing, so the one registered screen is still there.
  EXPECT_EQ(ui->uiDic.size(), 1u);
  ui->RemoveUIView("Some/Path/UI_Test");
  EXPECT_TRUE(ui->uiDic.empty());
  w->step();
  EXPECT_FALSE(screen);
}

TEST_F(ClassicUiTest, RemoveAllViewsLeavesOverlaysMadeOnTheCanvas) {
  UI_ctrl* screenCtrl = ui->ShowUIView("UI_Test");
  engine::Ref<engine::GameObject> screen = screenCtrl->gameObject();
  // One sub view hangs on the screen and the next on the canvas, since a null parent means the
  // canvas. That difference decides which of them survives RemoveAllViews.
  engine::Ref<engine::GameObject> onScreen = ui->ShowSubView("UI_Tips", screen.get())->gameObject();
  auto* loose = ui->ShowSubView("UI_BgTips", nullptr);
  ASSERT_TRUE(loose);
  engine::Ref<engine::GameObject> onCanvas = loose->gameObject();
  EXPECT_EQ(onCanvas->transform()->parent(), ui->canvas->transform());
  EXPECT_EQ(ui->uiDic.size(), 1u) << "sub views are not registered";
  EXPECT_NE(ui->ShowSubView("UI_BgTips", nullptr), loose) << "every call makes a new one";

  ui->RemoveAllViews();
  EXPECT_TRUE(ui->uiDic.empty());
  w->step();
  EXPECT_FALSE(screen);
  EXPECT_FALSE(onScreen) << "sub views go with their parent screen";
  EXPECT_TRUE(onCanvas);
}

}  // namespace
