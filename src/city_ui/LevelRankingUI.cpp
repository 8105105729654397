/*
 * Lists the final places, pays the player and leads out of the match. Either button ends in
 * TakeReward, which saves the coins first and only then starts the show: Closing sends coins
 * flying through CoinUI, CountUp runs the counter and Leave ends the visit. The animation
 * therefore only displays a sum that is already stored, and skipping it costs the player nothing.
 * Callbacks that may come late hold a checked reference to the screen and do nothing once it is
 * gone.
 */
#include "city_ui/LevelRankingUI.h"

#include <algorithm>

#include "ads/AdsPort.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/CityAds.h"
#include "city_ui/CoinUI.h"
#include "city_ui/PanelKit.h"
#include "city_ui/RankItem.h"
#include "city_ui/TipUI.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace City {

// Place is counted from zero: 0 earns 20, 2 earns 5, and 8 or -1 falls outside the table and earns
// 0.
int LevelRankingUI::CoinsFor(int place) {
  return place >= 0 && place < static_cast<int>(CoinArr.size()) ? CoinArr[static_cast<size_t>(place)] : 0;
}

void LevelRankingUI::AddCoinByMultiple(int mul) {
  // A multiple of 0 or less still pays the plain reward. Second place, index 1, with a multiple of
  // 2 gets 2 x 10 = 20.
  mul = std::clamp(mul, 1, 5);
  int p = RankingMgr::Inst().GetPlayerRankIndex();
  if (p < 0 || p >= static_cast<int>(CoinArr.size())) return;
  GameDataMgr::Inst().SaveData.coin += mul * CoinArr[static_cast<size_t>(p)];
  GameDataMgr::Inst().SaveToLocal();
}

void LevelRankingUI::Awake() {
  BaseUI::Awake();
  if (engine::GameObject* rows = ChildObject(*this, "RankObj")) rankObjTrans = rows->transform();
  coinTxt = Child<engine::Text>(*this, "CoinImg/CoinTxt");
  closeBtn = GetControl<engine::Button>("CloseBtn");
  videoBtn = GetControl<engine::Button>("VideoBtn");
  if (engine::GameObject* pos = ChildObject(*this, "CoinPos")) coinPos = pos->transform();
  // Filled before CreateRows, which takes both the number of rows and their contents from this
  // list.
  for (PlayerBase* hole : RankingMgr::Inst().GetRankingByScore()) playerList.emplace_back(hole);
  CreateRows();
  ShowWallet(coinTxt.get(), nullptr);
  engine::Ref<LevelRankingUI> self = this;
  if (closeBtn) closeBtn->onClick.AddListener([self] {
      if (self) self->TakeReward(1);
    });
  if (videoBtn) videoBtn->onClick.AddListener(WhileAlive(this, &LevelRankingUI::OnVideo));
}

void LevelRankingUI::OnVideo() {
  engine::Ref<LevelRankingUI> self = this;
  // The doubled reward is paid only from the first callback. The second shows its message and
  // leaves rewarded unset, so both buttons go on working.
  CityAds::RequestVideo(
      engine::Ref<engine::Component>(this),
      [self] {
        if (self) self->TakeReward(2);
      },
      [](const std::string& message) { TipUI::Show(message, UI_Layer::System); });
}

void LevelRankingUI::CreateRows() {
  // Every place but the last has a row.
  int rows = std::max(0, static_cast<int>(playerList.size()) - 1);
  FillWithItems(rankObjTrans.get(), "RankItem", rows, [this](engine::GameObject* go, int p) {
    if (auto* row = go->GetComponent<RankItem>()) row->Init(p, playerList);
  });
}

void LevelRankingUI::TakeReward(int mul) {
  // Once only: a video answered after the reward was taken pays nothing more.
  if (rewarded) return;
  // Set before anything is paid or animated, so that a second call during the closing steps turns
  // back at the check above.
  rewarded = true;
  // Must be read before the coins are added, or the counter would start at its final value. With
  // 100 coins and a doubled first place, preCoin stays 100 while the save goes to 140.
  preCoin = GameDataMgr::Inst().SaveData.coin;
  if (closeBtn) closeBtn->SetInteractable(false);
  if (videoBtn) videoBtn->SetInteractable(false);
  AddCoinByMultiple(mul);
  Closing();
}

void LevelRankingUI::Closing() {
  RankingMgr& ranking = RankingMgr::Inst();
  int place = ranking.GetPlayerRankIndex();
  // The place doubles as the child's index. The last place has no row, so row stays null, no coins
  // fly and the screen goes straight to leave.
  engine::Transform* row = rankObjTrans && place >= 0 && place < rankObjTrans->childCount() ? rankObjTrans->GetChild(place) : nullptr;
  engine::Transform* icon = row ? row->Find("CoinImg") : nullptr;
  auto* coins = ranking.GetPlayerIsInRank() && icon ? UIMgr::Inst().ShowUI<CoinUI>(UIName::CoinUI, UI_Layer::Bot) : nullptr;
  engine::Ref<LevelRankingUI> self = this;
  // Shared by both ways out, so the visit ends whether or not the coin animation could be shown.
  auto leave = [self] {
    if (self) self->StartCoroutine(self->Leave());
  };
  if (!coins) {
    leave();
    return;
  }
  // World positions are turned into this screen's local space for the flight. Without coinPos the
  // coins head for the local origin.
  engine::Vector3 start = transform()->InverseTransformPoint(icon->position());
  engine::Vector3 end = coinPos ? transform()->InverseTransformPoint(coinPos->position()) : engine::Vector3();
  coins->StartCoinAni({start.x, start.y}, {end.x, end.y}, leave, [self](float v) {
    if (self) self->CountUp(v);
  });
}

void LevelRankingUI::CountUp(float) {
  // The target is the saved total, which already holds the reward: from 100 to 140 in one second
  // at an even pace. The getter and setter both check the reference, since the screen may go
  // before the tween ends.
  int target = GameDataMgr::Inst().SaveData.coin;
  engine::Ref<LevelRankingUI> self = this;
  engine::Tweens::To([self] { return self ? self->preCoin : 0; },
                     [self](int v) {
                       if (!self) return;
                       self->preCoin = v;
                       if (self->coinTxt) self->coinTxt->SetText(NumText(v));
                     },
                     target, kCountUpTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(gameObject());
}

engine::Coroutine LevelRankingUI::Leave() {
  // A short pause before the scene changes, run as a coroutine so that the frames in between go on
  // drawing.
  co_await engine::WaitSeconds(kLeaveDelay);
  LeaveCity();
}

void LevelRankingUI::Show() {
  MusicMgr::Inst().PlaySound("Level_Complete");
  // Every place is reported as a win of the selected level.
  nimb::Ads::GameWin(GameDataMgr::Inst().SaveData.levelIndex);
  CityAds::ShowTemplateAds({5, 6, 7});
  CityAds::ShowScreenAds(CityAds::kRanking);
}

// These ids have to match the ones opened in Show, or an ad would stay up after the screen is
// hidden.
void LevelRankingUI::Hide() { CityAds::HideTemplateAds({5, 6, 7}); }

MAW_COMPONENT_NAMED(LevelRankingUI, "City.LevelRankingUI") {
  c.Base<BaseUI>()
      .Field("rankObjTrans", &LevelRankingUI::rankObjTrans)
      .Field("coinTxt", &LevelRankingUI::coinTxt)
      .Field("closeBtn", &LevelRankingUI::closeBtn)
      .Field("videoBtn", &LevelRankingUI::videoBtn)
      .Field("playerList", &LevelRankingUI::playerList)
      .Field("coinPos", &LevelRankingUI::coinPos)
      .Field("preCoin", &LevelRankingUI::preCoin)
      .Field("rewarded", &LevelRankingUI::rewarded);
}

}  // namespace City
