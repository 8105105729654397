// The holes' name labels over the field: each shows its hole's name as it reads in the player's language, and a
// label that lies over one that matters more, or over what a screen shows, fades until it is clear again.
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city_ui/LabelFader.h"
#include "city_ui/NameLabel.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace City;
using maw::test::ScreensTest;

class FieldLabels : public ScreensTest {
 protected:
  std::vector<PlayerBase*> Holes() {
    std::vector<PlayerBase*> out;
    for (const auto& h : RankingMgr::Inst().playerList) out.push_back(h.get());
    return out;
  }
  static LabelFader* Fader(PlayerBase* h) { return h->NameTxt()->gameObject()->GetComponent<LabelFader>(); }
  // Holes side by side in front of the camera, far enough apart that their labels do not meet.
  void Spread() {
    engine::Vector3 at = RankingMgr::Inst().GetPlayer()->transform()->position();
    int i = 0;
    for (PlayerBase* h : Holes()) h->transform()->SetPosition(at + engine::Vector3(0, 0, 60.0f + 12.0f * i++));
  }
};

TEST_F(FieldLabels, EveryLabelShowsItsHolesNameInThePlayersLanguage) {
  Boot();
  w->step();
  for (PlayerBase* h : Holes()) {
    ASSERT_TRUE(h->NameTxt()->gameObject()->GetComponent<NameLabel>());
    EXPECT_EQ(h->NameTxt()->text(), CityLabels::Inst().DisplayName(h->Name()));
    EXPECT_NE(h->NameTxt()->text(), h->Name()) << "tests run in English";
  }
  // A name the game writes later (an AI hole's name when it is reset) is shown the same way.
  PlayerBase* ai = Holes().back();
  ai->NameTxt()->SetText("软酱");
  w->step();
  EXPECT_EQ(ai->NameTxt()->text(), "Softie");
}

TEST_F(FieldLabels, ALabelOverOneThatMattersMoreFadesAndComesBackWhenClear) {
  Boot();
  UIMgr::Inst().HideAllUI();
  Spread();
  w->advance(1);
  for (PlayerBase* h : Holes()) EXPECT_FLOAT_EQ(Fader(h)->alpha(), 1) << h->Name();
  // One AI hole on top of another: the one listed later gives way; the player's label never does.
  std::vector<PlayerBase*> holes = Holes();
  PlayerBase *player = holes[0], *first = holes[1], *second = holes[2];
  second->transform()->SetPosition(first->transform()->position());
  w->advance(1);
  EXPECT_FLOAT_EQ(Fader(first)->alpha(), 1);
  EXPECT_FLOAT_EQ(Fader(second)->alpha(), Fader(second)->fadedAlpha);
  first->transform()->SetPosition(player->transform()->position());
  w->advance(1);
  EXPECT_FLOAT_EQ(Fader(player)->alpha(), 1);
  EXPECT_FLOAT_EQ(Fader(first)->alpha(), Fader(first)->fadedAlpha);
  EXPECT_FLOAT_EQ(Fader(second)->alpha(), 1) << "clear again, it comes back";
  // A bigger hole's label matters more than an earlier one's.
  second->transform()->SetPosition(holes[3]->transform()->position());
  second->SetBodySize(5);
  w->advance(1);
  EXPECT_FLOAT_EQ(Fader(second)->alpha(), 1);
  EXPECT_FLOAT_EQ(Fader(holes[3])->alpha(), Fader(holes[3])->fadedAlpha);
}

TEST_F(FieldLabels, LabelsUnderTheMenuFadeAndTheMatchShowsThemAgain) {
  Boot();  // the menu over the level, its holes round the preview point
  w->advance(1);
  int faded = 0;
  for (PlayerBase* h : Holes()) faded += Fader(h)->alpha() < 0.5f;
  EXPECT_GT(faded, 0) << "some labels lie under the menu's buttons and captions";
  UIMgr::Inst().HideAllUI();
  Spread();
  w->advance(1);
  for (PlayerBase* h : Holes()) EXPECT_FLOAT_EQ(Fader(h)->alpha(), 1) << h->Name();
}

}  // namespace
