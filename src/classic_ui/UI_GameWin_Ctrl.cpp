/*
 * Shows what a finished run earned, lets a video multiply it, and pays it into the save. Start
 * fills in the amounts and sets the arrow swinging, with each tween's end starting the next. Close
 * leads through the coin overlay, whose callbacks start CountUp after the burst and Payout after
 * the arrival. outCoinNum is the amount shared by all these steps, so it must be final before
 * Close begins; isClosing and isPaid make each stage run once.
 */
#include "classic_ui/UI_GameWin_Ctrl.h"

#include <cmath>

#include "classic/Common.h"
#include "classic/LevelModel.h"
#include "classic_ui/ClassicAds.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_CoinTween_Ctrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/BlackDebugger.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

namespace {
constexpr int kFirstPanel = 1, kLastPanel = 15;
constexpr int kCountSteps = 5;
constexpr float kCountHalf = 0.1f;
constexpr float kCountScale = 1.1f;
constexpr float kFadeSeconds = 0.8f;
// The coins fly to the counter's icon, left of its middle.
constexpr float kCounterIconShift = 0.35f;

bool OnPanel(int curIndex) { return curIndex >= kFirstPanel && curIndex <= kLastPanel; }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

// Equals kBaseCoins times RunMultiple, but stays in integers: curIndex 5 gives 20 * 15 = 300,
// matching 200 x 1.5.
int UI_GameWin_Ctrl::RunCoins(int curIndex) { return OnPanel(curIndex) ? 20 * (10 + curIndex) : 0; }

float UI_GameWin_Ctrl::RunMultiple(int curIndex) {
  return OnPanel(curIndex) ? static_cast<float>(10 + curIndex) / 10.0f : 0.0f;
}

int UI_GameWin_Ctrl::VideoCoins(int coins, float multiple) {
  // Rounds to the nearest coin instead of truncating: 300 coins at 2.5 give 750.
  return static_cast<int>(std::lround(static_cast<double>(coins) * multiple));
}

void UI_GameWin_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  CoinNum = ViewComponent<engine::Text>("Root_Coin/CoinNum");
  DiamaonNum = ViewComponent<engine::Text>("Root_Diamond/DiamaonNum");
  getCoinTMP = ViewComponent<engine::Text>("Root_Get/getCoin/getCoinTMP");
  multipleTMP = ViewComponent<engine::Text>("Root_Get/getCoin/multipleTMP");
  outCoinTMP = ViewComponent<engine::Text>("Root_Get/outCoin/outCoinTMP");
  videoCoinTMP = ViewComponent<engine::Text>("Root_Get/Btn_VideoGet/videoCoinTMP");
  CoinIcon = View("Root_Get/Icon");
  icon = View("Root_Coin");
  Root_CoinMultiple = View("Root_Get/Root_CoinMultiple");
  arrows = View("Root_Get/Root_CoinMultiple/arrows");
  Btn_VideoGet = ViewComponent<engine::Button>("Root_Get/Btn_VideoGet");
  Btn_Close = ViewComponent<engine::Button>("Root_Get/Btn_Close");
  Mask = ViewComponent<engine::Image>("Mask");
  engine::Ref<UI_GameWin_Ctrl> self = this;
  add_button_listener("Root_Get/Btn_VideoGet", [self] {
    // isClosing is tested before the video opens, and OnVideoSuccess tests it again because the
    // screen may have begun closing by the time the reward arrives.
    if (self && !self->isClosing) self->ShowRewardVideo([self] {
      if (self) self->OnVideoSuccess();
    });
  });
  add_button_listener("Root_Get/Btn_Close", [self] {
    if (self) self->Close();
  });
  SetActive(Mask, false);
  ApplyNarrowScreenScale("Root_Get");
}

void UI_GameWin_Ctrl::Start() {
  arrowsIndex = 0;
  arrowsMultiple = 0;
  isRight = true;
  SoundMgr::Instance()->play_sound(SoundName::gameWin, false);
  GameLocalMgr& save = GameLocalMgr::Instance();
  int curIndex = Common::Instance().curIndex;
  SetText(CoinNum, std::to_string(save.Coin()));
  SetText(DiamaonNum, std::to_string(save.Diamond()));
  getCoinNum = kBaseCoins;
  SetText(getCoinTMP, std::to_string(getCoinNum));
  outCoinNum = RunCoins(curIndex);
  SetText(multipleTMP, "x" + FormatFloatGeneral(RunMultiple(curIndex)));
  SetText(outCoinTMP, std::to_string(outCoinNum));
  // updateCoin must come first: it takes the multiple for position 0 (1.5), and updateMultiple
  // then moves arrowsIndex on to 1 and starts the first swing.
  updateCoin();
  updateMultiple();
  nimb::Ads::GameWin(save.OutLevel());
  nimb::Ads::showBannerAd(ClassicAds::Over);
  nimb::Ads::showCustomAd(nimb::NimbAdParame(3, false));
  nimb::Ads::showCustomAd(nimb::NimbAdParame(4, false));
}

void UI_GameWin_Ctrl::updateCoin() {
  if (arrowsIndex >= 0 && arrowsIndex < static_cast<int>(kArrowMultiples.size()))
    arrowsMultiple = kArrowMultiples[static_cast<size_t>(arrowsIndex)];
  SetText(videoCoinTMP, std::to_string(VideoCoins(outCoinNum, arrowsMultiple)));
}

void UI_GameWin_Ctrl::updateMultiple() {
  // The direction flips on reaching either end, so the index runs 0, 1, 2, 3, 2, 1, 0 and stays
  // within kArrowAngles. A full swing there and back is six legs of 0.5 s, or 3 s.
  if (isRight) {
    if (++arrowsIndex == 3) isRight = false;
  } else {
    if (--arrowsIndex == 0) isRight = true;
  }
  if (!arrows) return;
  engine::Ref<UI_GameWin_Ctrl> self = this;
  float angle = kArrowAngles[static_cast<size_t>(arrowsIndex)];
  engine::DOLocalRotate(arrows->transform(), engine::Vector3(0, 0, angle), kArrowLeg)
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (!self) return;
        // The multiple changes only when the arrow arrives, so during a swing the offer is still
        // that of the position it left. The next leg starts from here, which keeps the swing going
        // without Update.
        self->updateCoin();
        self->updateMultiple();
      });
}

void UI_GameWin_Ctrl::OnVideoSuccess() {
  if (isClosing) return;
  SetText(getCoinTMP, FormatFloatGeneral(arrowsMultiple * static_cast<float>(getCoinNum)));
  // Must precede Close, because both CountUp and Payout read outCoinNum. The value used is the
  // arrow's at the moment of success: with 300 coins and a multiple of 2.5 the run pays 750, while
  // the base text above shows 200 x 2.5 = 500.
  outCoinNum = VideoCoins(outCoinNum, arrowsMultiple);
  Close();
}

void UI_GameWin_Ctrl::Close() {
  if (isClosing) return;
  isClosing = true;
  PlayClick();
  SetActive(Btn_VideoGet, false);
  SetActive(Btn_Close, false);
  SetActive(Root_CoinMultiple, false);
  auto* coins = UIMgr::Instance()->ShowUIView<UI_CoinTween_Ctrl>("UI_CoinTween");
  // Without the overlay or either end point there is no flight to wait for, so the coins are paid
  // at once.
  if (!coins || !CoinIcon || !icon) {
    Payout();
    return;
  }
  // Binds the coin root that coinTweenStart reads; with no root it would find no coins and run
  // both callbacks immediately.
  coins->OnCreate();
  // The icon sits one level deeper than the counter, inside Root_Get, so its parent's offset is
  // added to bring both points into the screen's own coordinates.
  engine::Vector3 parent = CoinIcon->transform()->parent()->localPosition();
  engine::Vector3 own = CoinIcon->transform()->localPosition();
  engine::Vector2 start(parent.x + own.x, parent.y + own.y);
  auto* counterRect = engine::RectTransform::Of(icon->transform());
  engine::Vector3 counter = icon->transform()->localPosition();
  float width = counterRect ? counterRect->rect().width : 0.0f;
  // A counter 200 units wide moves the target 70 units left of its position.
  engine::Vector2 end(counter.x - kCounterIconShift * width, counter.y);
  engine::Ref<UI_GameWin_Ctrl> self = this;
  coins->coinTweenStart(
      start, end,
      [self] {
        if (self) self->Payout();
      },
      [self] {
        if (self) self->CountUp(0);
      });
}

// One step grows the counter, changes the number at the peak, then shrinks it back and calls
// itself for the next. Five steps of 0.2 s take about 1 s, while the coins need 0.5 to 1 s to
// arrive, so Payout can fall in the middle of the count.
void UI_GameWin_Ctrl::CountUp(int step) {
  if (!CoinNum) return;
  engine::Ref<UI_GameWin_Ctrl> self = this;
  engine::Transform* t = CoinNum->transform();
  engine::DOScale(t, engine::Vector3(kCountScale, kCountScale, 1), kCountHalf).SetTarget(gameObject()).OnComplete(
      [self, t, step] {
        if (!self) return;
        int next = step + 1;
        self->timeNum = static_cast<float>(next) / kCountSteps;
        // Once paid the counter shows the new total; a late step must not count the coins a second time.
        if (!self->isPaid) {
          int coin = GameLocalMgr::Instance().Coin();
          // Multiplying before dividing makes the last step land on the exact total: 300 coins on
          // a balance of 1000 show 1060, 1120, 1180, 1240 and 1300.
          SetText(self->CoinNum, std::to_string(coin + self->outCoinNum * next / kCountSteps));
        }
        engine::DOScale(t, engine::Vector3(1, 1, 1), kCountHalf).SetTarget(self->gameObject()).OnComplete([self, next] {
          if (self && next < kCountSteps) self->CountUp(next);
        });
      });
}

void UI_GameWin_Ctrl::Payout() {
  if (isPaid) return;
  isPaid = true;
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.SetCoin(save.Coin() + outCoinNum);
  SetText(CoinNum, std::to_string(save.Coin()));
  // PreLevelModel names the stage that was played, so it is read before being overwritten below.
  // An empty result matches neither model and only logs a warning; the payment and the run count
  // are saved all the same.
  std::optional<LevelModel> model = LevelUtils::GetLevelModel(save.PreLevelModel());
  if (model == LevelModel::Track) {
    EventMgr::Instance()->Emit(EventName::overGameEnd);
  } else if (model == LevelModel::Boss) {
    EventMgr::Instance()->Emit(EventName::BossGameEnd);
  } else {
    BlackDebugger::LogWarning("UI_GameWin: the finished run's model " + std::to_string(save.PreLevelModel()) +
                              " has no stage to end");
  }
  save.SetPreLevelModel(save.CurLevelModel());
  save.SetGameOverCount(save.GameOverCount() + 1);
  save.SaveToLocal();
  timeNum = 0;
  if (!Mask) {
    ReturnToMenu();
    return;
  }
  Mask->gameObject()->SetActive(true);
  // The callback is a static function that uses nothing of this screen. Without a mask the branch
  // above returns to the menu directly.
  engine::DOFade(Mask.get(), 1, kFadeSeconds).OnComplete(&UI_ctrl::ReturnToMenu);
}

void UI_GameWin_Ctrl::ResetText() {
  // Paths and text keys differ for the close button: its key has no Root_Get part.
  SetLocalizedText("Root_Get/tips", "UI_GameWin/Root_Get/tips");
  SetLocalizedText("Root_Get/Btn_Close/tips", "UI_GameWin/Btn_Close/tips");
}

void UI_GameWin_Ctrl::OnDestroy() {
  // These ids must match the two custom ads shown in Start.
  nimb::Ads::hideCustomAd(3);
  nimb::Ads::hideCustomAd(4);
}

MAW_COMPONENT(UI_GameWin_Ctrl) {
  // Only plain run state is registered; the view references are looked up by path in OnCreate.
  c.Base<UI_ctrl>()
      .Field("getCoinNum", &UI_GameWin_Ctrl::getCoinNum)
      .Field("outCoinNum", &UI_GameWin_Ctrl::outCoinNum)
      .Field("arrowsIndex", &UI_GameWin_Ctrl::arrowsIndex)
      .Field("arrowsMultiple", &UI_GameWin_Ctrl::arrowsMultiple)
      .Field("isRight", &UI_GameWin_Ctrl::isRight)
      .Field("timeNum", &UI_GameWin_Ctrl::timeNum)
      .Field("isClosing", &UI_GameWin_Ctrl::isClosing)
      .Field("isPaid", &UI_GameWin_Ctrl::isPaid);
}

}  // namespace classic
