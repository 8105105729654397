/*
 * Feeds the in-match HUD from two sides: events refresh the ranking, the wallet and the kill
 * count, while Update moves the clock and reads the desktop keys as long as Common.isGame holds.
 * Awake has to find the controls before ResetData and Refresh write to them. The ranking rows live
 * in parallel vectors that share one index, which ShowRow uses. When the clock runs out, Tick ends
 * the match.
 */
#include "city_ui/GamingUI.h"

#include <algorithm>
#include <string>

#include "city/ai/ArrowMgr.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/CityAds.h"
#include "city_ui/CityLabels.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
constexpr size_t kTopRows = 3;
constexpr int kFirstOwnRow = 3, kLastOwnRow = 7;  // places shown in "Rank4" (0-based)
std::string Points(const PlayerBase& hole) { return NumText(hole.SubScore()) + "pts"; }
}  // namespace

void GamingUI::Awake() {
  BaseUI::Awake();
  FindControls();
  ResetData();
  Refresh();
  EventCenter& ec = EventCenter::Inst();
  ec.AddEventListener(EventName::UpdateUIInfo, Action<>(this, &GamingUI::Refresh));
  ec.AddEventListener(EventName::UpdateKill, Action<City_PlayerCtrl*>(this, &GamingUI::OnUpdateKill));
  // Home abandons the match without reward or report.
  if (homeBtn) homeBtn->onClick.AddListener(&LeaveCity);
}

void GamingUI::OnDestroy() {
  EventCenter& ec = EventCenter::Inst();
  // Each removal names the same event, object and method as its registration in Awake; a listener
  // added there needs its counterpart here, or the event would still point at a destroyed panel.
  ec.RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &GamingUI::Refresh));
  ec.RemoveEventListener(EventName::UpdateKill, Action<City_PlayerCtrl*>(this, &GamingUI::OnUpdateKill));
}

void GamingUI::FindControls() {
  timeTxt = GetControl<engine::Text>("TimeTxt");
  coinTxt = GetControl<engine::Text>("CoinTxt");
  killTxt = GetControl<engine::Text>("KillTxt");
  homeBtn = GetControl<engine::Button>("HomeBtn");
  engine::GameObject* ranking = ChildObject(*this, "Ranking");
  if (!ranking) return;
  rankTrans = ranking->transform();
  // A missing text or mark is stored as null rather than skipped, so that entry n of all three
  // vectors belongs to row n. "Rank4" is a child of "Ranking" as well and gets an entry, but
  // Refresh passes ShowRow only rows below kTopRows.
  for (engine::Transform* row : rankTrans->children()) {
    engine::Transform* score = row->Find("ScoreTxt");
    engine::Transform* name = row->Find("NameTxt");
    engine::Transform* mark = row->Find("IsPlayerImg");
    rankScoreTxts.push_back(score ? score->gameObject()->GetComponent<engine::Text>() : nullptr);
    rankNameTxts.push_back(name ? name->gameObject()->GetComponent<engine::Text>() : nullptr);
    rankMarks_.push_back(mark ? mark->gameObject() : nullptr);
  }
  rank4Obj = ChildObject(*this, "Ranking/Rank4");
  rankTip = Child<engine::Text>(*this, "Ranking/Rank4/RankTip");
  nameTxt = Child<engine::Text>(*this, "Ranking/Rank4/NameTxt");
  scoreTxt = Child<engine::Text>(*this, "Ranking/Rank4/ScoreTxt");
}

void GamingUI::ResetData() {
  countDown = Common::Inst().countDown;
  ShowClock();
  if (killTxt) killTxt->SetText("0");
}

void GamingUI::ShowClock() {
  if (timeTxt) timeTxt->SetText(Common::FloatForTime(static_cast<float>(countDown)));
}

// Every part is checked on its own, so a layout with fewer rows, or a row lacking a control, shows
// just what it has.
void GamingUI::ShowRow(size_t row, const PlayerBase& hole, bool isPlayer) {
  if (row < rankScoreTxts.size() && rankScoreTxts[row]) rankScoreTxts[row]->SetText(Points(hole));
  if (row < rankNameTxts.size()) ShowHoleName(rankNameTxts[row].get(), hole);
  if (row < rankMarks_.size()) SetShown(rankMarks_[row].get(), isPlayer);
}

void GamingUI::Refresh() {
  RankingMgr& ranking = RankingMgr::Inst();
  std::vector<PlayerBase*> holes = ranking.GetRankingByScore();
  const PlayerBase* player = ranking.GetPlayer();
  // With fewer than three holes the loop stops early, and the remaining rows keep what they
  // showed.
  for (size_t p = 0; p < kTopRows && p < holes.size(); ++p) ShowRow(p, *holes[p], holes[p] == player);
  // The player's place in the list just sorted (asking the ranking would sort it again).
  auto at = std::find(holes.begin(), holes.end(), player);
  // Without a player, or with one absent from the list, the place is -1, which fails the range
  // test below and hides the extra row.
  int r = player && at != holes.end() ? static_cast<int>(at - holes.begin()) : -1;
  // Place 2 (third) is already among the top rows and place 8 (ninth) is too far down, so neither
  // shows the extra row; places 3 to 7 do.
  bool own = r >= kFirstOwnRow && r <= kLastOwnRow && player;
  SetShown(rank4Obj.get(), own);
  if (own) {
    if (rankTip) rankTip->SetText(NumText(r + 1) + "st-");
    if (nameTxt) nameTxt->SetText(CityLabels::Inst().DisplayName(player->Name()));
    if (scoreTxt) scoreTxt->SetText(Points(*player));
  }
  // This screen has no diamond counter, hence the null.
  ShowWallet(coinTxt.get(), nullptr);
}

void GamingUI::OnUpdateKill(City_PlayerCtrl* player) {
  if (killTxt && player) killTxt->SetText(NumText(player->Kill()));
}

void GamingUI::Update() {
  if (!Common::Inst().isGame) return;
  DesktopKeys();
  Tick();
}

void GamingUI::DesktopKeys() {
  // Only the number changes here. The clock text follows at the next tick, which first counts down
  // and so shows 2, and that tick may come in less than a second because gameTimer keeps its
  // progress.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) countDown = kShortClock;
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    City_PlayerCtrl* player = RankingMgr::Inst().GetPlayer();
    // An inactive hole is left alone, so pressing the key again does not have it swallowed twice.
    if (player && player->gameObject()->activeSelf()) player->BePlayerEaten();
  }
}

void GamingUI::Tick() {
  gameTimer += engine::Time::deltaTime();
  if (gameTimer < 1) return;
  // The timer restarts from 0 and drops the remainder, so one call never takes off more than one
  // second: a frame of 2.5 seconds still counts as a single tick.
  gameTimer = 0;
  --countDown;
  ShowClock();
  if (countDown > 0) return;
  // Comes before EndMatch so that it stops the tweens of the match and not those started by the
  // screens that follow.
  engine::Tweens::KillAll();
  EndMatch();
}

// Hide is the counterpart: the joystick, the arrows and template ads 3 and 4 brought up here are
// taken away there, so the two lists of ads must stay the same.
void GamingUI::Show() {
  UIMgr::Inst().ShowUI(UIName::JoystickUI, UI_Layer::Bot);
  ArrowMgr::Inst().ShowAllArrow();
  CityAds::ShowScreenAds(CityAds::kGaming);
  CityAds::ShowTemplateAds({3, 4});
}

void GamingUI::Hide() {
  ArrowMgr::Inst().Clear();
  UIMgr::Inst().HideUI(UIName::JoystickUI);
  CityAds::HideTemplateAds({3, 4});
}

MAW_COMPONENT_NAMED(GamingUI, "City.GamingUI") {
  c.Base<BaseUI>()
      .Field("countDown", &GamingUI::countDown)
      .Field("gameTimer", &GamingUI::gameTimer)
      .Field("timeTxt", &GamingUI::timeTxt)
      .Field("rankTrans", &GamingUI::rankTrans)
      .Field("rankScoreTxts", &GamingUI::rankScoreTxts)
      .Field("rankNameTxts", &GamingUI::rankNameTxts)
      .Field("rank4Obj", &GamingUI::rank4Obj)
      .Field("rankTip", &GamingUI::rankTip)
      .Field("nameTxt", &GamingUI::nameTxt)
      .Field("scoreTxt", &GamingUI::scoreTxt)
      .Field("coinTxt", &GamingUI::coinTxt)
      .Field("killTxt", &GamingUI::killTxt)
      .Field("homeBtn", &GamingUI::homeBtn);
}

}  // namespace City
