/*
 * A ranking row that fills itself from its place in a list of holes. Awake finds the controls,
 * then Init stores the index and list and writes the texts, so Init has an effect only on controls
 * already found. The highlight comes from comparing the row's hole with the player's.
 */
#include "city_ui/RankItem.h"

#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city_ui/LevelRankingUI.h"
#include "city_ui/PanelKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace City {

void RankItem::Awake() {
  rankTxt = Child<engine::Text>(*this, "RankTxt");
  nameTxt = Child<engine::Text>(*this, "NameTxt");
  coinTxt = Child<engine::Text>(*this, "CoinTxt");
  selectObj = ChildObject(*this, "SelectObj");
}

void RankItem::Init(int i, const std::vector<engine::Ref<PlayerBase>>& list) {
  index = i;
  playerList = list;
  if (rankTxt) rankTxt->SetText(NumText(i + 1));
  if (PlayerBase* hole = Hole()) ShowHoleName(nameTxt.get(), *hole);
  if (coinTxt) coinTxt->SetText(NumText(LevelRankingUI::CoinsFor(i)));
  InitSelect();
}

PlayerBase* RankItem::Hole() const {
  // An index past the end gives null: with 3 holes, index 3 still shows place 4 and its coins, but
  // the name text stays untouched.
  return index >= 0 && index < static_cast<int>(playerList.size()) ? playerList[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

void RankItem::InitSelect() {
  PlayerBase* hole = Hole();
  // The test of hole comes first because a missing hole and a missing player are both null and
  // would compare equal.
  SetSelect(hole && static_cast<PlayerBase*>(RankingMgr::Inst().GetPlayer()) == hole);
}

void RankItem::SetSelect(bool isShow) { SetShown(selectObj.get(), isShow); }

MAW_COMPONENT_NAMED(RankItem, "City.RankItem") {
  c.Field("index", &RankItem::index)
      .Field("playerList", &RankItem::playerList)
      .Field("rankTxt", &RankItem::rankTxt)
      .Field("nameTxt", &RankItem::nameTxt)
      .Field("coinTxt", &RankItem::coinTxt)
      .Field("selectObj", &RankItem::selectObj);
}

}  // namespace City
