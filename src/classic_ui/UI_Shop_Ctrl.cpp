/*
 * Shows, sells and equips hole skins on three tabs that share one row of slots over a flat skin
 * list. A skin's index is curType * kSlots + slot, worked out at the moment of a press, so the
 * same slot handlers serve each tab. Start reads the locks, opens the tab of the saved skin and
 * selects it. PurchaseItem pays, unlocks and hands over to SelectHole, which saves an owned skin
 * and announces it to the hole. SelectHole also loads the frames that Update plays as the preview.
 */
#include "classic_ui/UI_Shop_Ctrl.h"

#include "classic/Common.h"
#include "classic_ui/ClassicAds.h"
#include "classic_ui/HoleSkins.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BlackDebugger.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "resources/ABPageMgr.h"

namespace classic {

namespace {
// A slot grows for 0.2 s and the next starts 0.04 s later, so about five are growing at a time.
constexpr float kPopSeconds = 0.2f;
constexpr float kPopGap = 0.04f;
constexpr float kOpenTabScale = 1.2f;

// Null for an index outside the list, which is how spare slots and invalid positions are
// recognised.
std::shared_ptr<const HoleSkin> Skin(int index) {
  const auto& skins = Common::Instance()._holeSkins;
  if (index < 0 || index >= static_cast<int>(skins.size())) return nullptr;
  return skins[static_cast<size_t>(index)];
}

void SetScaleXY(engine::Transform* t, float s) {
  if (!t) return;
  engine::Vector3 now = t->localScale();
  t->SetLocalScale(engine::Vector3(s, s, now.z));
}
}  // namespace

int UI_Shop_Ctrl::SkinCount() const { return static_cast<int>(Common::Instance()._holeSkins.size()); }

// Slots are the children of Root_Commodity, so their order in the layout decides which skin each
// one shows.
engine::GameObject* UI_Shop_Ctrl::Slot(int slot) const {
  if (!Root_Commodity || slot < 0 || slot >= Root_Commodity->transform()->childCount()) return nullptr;
  return Root_Commodity->transform()->GetChild(slot)->gameObject();
}

void UI_Shop_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  CoinNum = ViewComponent<engine::Text>("Root_Coin/CoinNum");
  DiamaonNum = ViewComponent<engine::Text>("Root_Diamond/DiamaonNum");
  Image_AniIcon = ViewComponent<engine::Image>("Image_AniIcon");
  Root_Commodity = View("Down_Root/Root_Commodity");
  Btn_return = ViewComponent<engine::Button>("Btn_return");
  Btn_Noob = ViewComponent<engine::Button>(kTabs[0]);
  Btn_Pro = ViewComponent<engine::Button>(kTabs[1]);
  Btn_Hacker = ViewComponent<engine::Button>(kTabs[2]);
  Btn_videoGet = ViewComponent<engine::Button>("Down_Root/Btn_videoGet");
  add_button_listener("Btn_return", [this] {
    PlayClick();
    RemoveSelf();
    UIMgr::Instance()->ShowUIView("UI_Main");
  });
  for (int t = 0; t < static_cast<int>(kTabs.size()); ++t) add_button_listener(kTabs[static_cast<size_t>(t)], [this, t] { OpenTab(t); });
  add_reward_button("Down_Root/Btn_videoGet", [this] {
    GameLocalMgr& save = GameLocalMgr::Instance();
    save.SetDiamond(save.Diamond() + 1);
    save.SaveToLocal();
    updateProperty();
  });
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* slot = Slot(i);
    if (!slot) continue;
    // Plain clicks: the slots have no press animation.
    if (auto* button = slot->GetComponent<engine::Button>()) button->onClick.AddListener([this, i] {
      PlayClick();
      SelectHole(i + curType * kSlots);
    });
    engine::Transform* get = slot->transform()->Find("Get");
    if (auto* buy = get ? get->gameObject()->GetComponent<engine::Button>() : nullptr)
      buy->onClick.AddListener([this, i] { PurchaseItem(i); });
  }
  ApplyNarrowScreenScale("Down_Root");
}

void UI_Shop_Ctrl::Start() {
  Common& common = Common::Instance();
  // The menu shows its shop marker while this flag is set, so a visit to the shop clears it.
  if (common._isNewProperty) common._isNewProperty = false;
  // Must come before updateSelect: the buy buttons and SelectHole both read this list.
  holeLockList = HoleSkins::ReadLocks(GameLocalMgr::Instance().holeLockArr(), SkinCount());
  updateProperty();
  updateSelect();
  ClassicAds::InterstitialIfOn("isShowInterstitial_Shop");
  nimb::Ads::showNativeIconAd(ClassicAds::OnScreen(*this, 0, 500, -1, -1));
  nimb::Ads::showBannerAd(ClassicAds::Level);
}

void UI_Shop_Ctrl::updateProperty() {
  const GameLocalMgr& save = GameLocalMgr::Instance();
  if (CoinNum) CoinNum->SetText(std::to_string(save.Coin()));
  if (DiamaonNum) DiamaonNum->SetText(std::to_string(save.Diamond()));
}

void UI_Shop_Ctrl::updateSelect() {
  holeIndex = HoleSkins::SkinIndex(GameLocalMgr::Instance().holeIndex(), SkinCount());
  // The tab is opened before the skin is selected, because SelectHole marks a slot on whichever
  // tab is showing. Index kSlots - 1 still belongs to the first tab, and kSlots opens the second.
  OpenTab(holeIndex < kSlots ? 0 : holeIndex < 2 * kSlots ? 1 : 2);
  SelectHole(holeIndex);
}

void UI_Shop_Ctrl::OpenTab(int t) {
  auto tab = [this](int i) -> engine::Transform* {
    auto* b = ViewComponent<engine::Button>(kTabs[static_cast<size_t>(i)]);
    return b ? b->transform() : nullptr;
  };
  // Done before the early return, so the tab is enlarged even when it is already the current one.
  SetScaleXY(tab(t), kOpenTabScale);
  if (curType == t) return;
  PlayClick();
  // Set before updateItem, which works out its skins from it.
  curType = t;
  updateItem();
  for (int i = 0; i < static_cast<int>(kTabs.size()); ++i)
    if (i != t) SetScaleXY(tab(i), 1.0f);
  if (auto* background = Root_Commodity ? Root_Commodity->GetComponent<engine::Image>() : nullptr)
    background->SetSprite(updateSprite(kTabBackgrounds[static_cast<size_t>(t)]));
}

void UI_Shop_Ctrl::updateItem() {
  // Brings running tweens to their end, so none left from the previous tab goes on scaling slots
  // that the new pop-in sets to zero.
  engine::Tweens::CompleteAll();
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* slot = Slot(i);
    if (!slot) continue;
    int skinIndex = curType * kSlots + i;
    auto skin = Skin(skinIndex);
    // Slots past the end of the skin list are hidden, so a tab need not be full.
    slot->SetActive(skin != nullptr);
    if (!skin) continue;
    engine::Transform* iconT = slot->transform()->Find("Icon");
    if (auto* icon = iconT ? iconT->gameObject()->GetComponent<engine::Image>() : nullptr)
      icon->SetSprite(updateSprite(skin->name + "_Icon"));
    engine::Transform* get = slot->transform()->Find("Get");
    if (!get) continue;
    bool owned = HoleSkins::Owned(holeLockList, skinIndex);
    get->gameObject()->SetActive(!owned);
    engine::Transform* price = get->Find("diamondNum");
    if (auto* text = price ? price->gameObject()->GetComponent<engine::Text>() : nullptr)
      text->SetText(std::to_string(skin->unlock_price));
  }
  // Two pop-ins must not run together: after a quick change of tab the older one would start
  // growing slots ahead of their turn.
  StopCoroutine(popIn_);
  popIn_ = StartCoroutine(PopIn());
}

// All slots shrink to nothing first and then grow in turn, slot 3 starting after about 0.12 s. A
// missing slot still takes up its gap.
engine::Coroutine UI_Shop_Ctrl::PopIn() {
  for (int i = 0; i < kSlots; ++i) SetScaleXY(Slot(i) ? Slot(i)->transform() : nullptr, 0.0f);
  for (int i = 0; i < kSlots; ++i) {
    if (engine::GameObject* slot = Slot(i)) engine::DOScale(slot->transform(), engine::Vector3(1, 1, 1), kPopSeconds);
    co_await engine::WaitSeconds(kPopGap);
  }
}

// Previews any skin but equips only an owned one. The frames are loaded before the later exits, so
// the preview plays for a locked skin too.
void UI_Shop_Ctrl::SelectHole(int skinIndex) {
  skinIndex = HoleSkins::SkinIndex(skinIndex, SkinCount());
  auto skin = Skin(skinIndex);
  if (!skin) return;
  sprit_arr = ABPageMgr::Instance()->LoadAssetWithSubAssets<engine::Sprite>("ui", skin->name + "_Atlas");
  GameLocalMgr& save = GameLocalMgr::Instance();
  // During a trial the saved skin is only previewed, so that opening the shop does not send the
  // event that would replace the trial skin on the hole.
  if (skinIndex == save.holeIndex() && Common::Instance()._isSkinTrial) return;
  auto noSelect = updateSprite("Item_NoSelect");
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* slot = Slot(i);
    // The remainder gives the slot within the tab: index kSlots + 2 marks slot 2.
    if (auto* image = slot ? slot->GetComponent<engine::Image>() : nullptr)
      image->SetSprite(i == skinIndex % kSlots ? updateSprite("Item_YesSelect") : noSelect);
  }
  // A locked skin stops here, marked and previewed but neither saved nor put on the hole.
  if (!HoleSkins::Owned(holeLockList, skinIndex)) return;
  save.SetHoleIndex(skinIndex);
  save.SaveToLocal();
  EventMgr::Instance()->Emit(EventName::updateHoleSkin, skinIndex);
}

void UI_Shop_Ctrl::PurchaseItem(int slot) {
  PlayClick();
  int pos = slot + curType * kSlots;
  auto skin = Skin(pos);
  GameLocalMgr& save = GameLocalMgr::Instance();
  // The exact price is enough: 5 diamonds buy a skin for 5 and leave 0. With too few, the press
  // ends after its click.
  if (!skin || save.Diamond() < skin->unlock_price) return;
  save.SetDiamond(save.Diamond() - skin->unlock_price);
  // Must be set before SelectHole, which would otherwise take the new skin for a locked one and
  // not equip it.
  holeLockList[static_cast<size_t>(pos)] = true;
  holeIndex = pos;
  BlackDebugger::Log("-----:" + std::to_string(pos));
  save.SetHoleLockArr(HoleSkins::WriteLocks(holeLockList));
  save.SaveToLocal();
  SelectHole(pos);
  // Only this slot's buy button is hidden; a call to updateItem would replay the pop-in of the
  // whole tab.
  if (engine::GameObject* s = Slot(slot))
    if (engine::Transform* get = s->transform()->Find("Get")) get->gameObject()->SetActive(false);
  updateProperty();
}

void UI_Shop_Ctrl::Update() {
  if (sprit_arr.empty()) return;
  tim += engine::Time::deltaTime();
  if (tim < waittim) return;
  // Time beyond waittim is dropped, so a picture stays for at least waittim, rounded up to the
  // next game frame.
  tim = 0;
  // The counter goes on across skins; a shorter sheet wraps it at once.
  if (++index >= static_cast<int>(sprit_arr.size())) index = 0;
  if (Image_AniIcon) Image_AniIcon->SetSprite(sprit_arr[static_cast<size_t>(index)]);
}

void UI_Shop_Ctrl::ResetText() {
  SetLocalizedText("Down_Root/Btn_Noob/tips", "UI_Shop/Btn_Noob/tips");
  SetLocalizedText("Down_Root/Btn_Pro/tips", "UI_Shop/Btn_Pro/tips");
  SetLocalizedText("Down_Root/Btn_Hacker/tips", "UI_Shop/Btn_Hacker/tips");
}

MAW_COMPONENT(UI_Shop_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("holeLockList", &UI_Shop_Ctrl::holeLockList)
      .Field("holeIndex", &UI_Shop_Ctrl::holeIndex)
      .Field("curType", &UI_Shop_Ctrl::curType)
      .Field("tim", &UI_Shop_Ctrl::tim)
      .Field("waittim", &UI_Shop_Ctrl::waittim)
      .Field("index", &UI_Shop_Ctrl::index);
}

}  // namespace classic
