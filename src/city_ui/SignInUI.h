#pragma once
#include <array>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace City {

// The seven-day sign-in: six day items paying diamonds (twice as many after a rewarded video) and a seventh
// day that gives skin 5. One claim per calendar day; the claim state is the City save's signInIndex (last day
// claimed, -1 before the first) and preSignInDay (when the last diamond day was claimed).
class SignInUI : public BaseUI {
 public:
  static constexpr std::array<int, 6> rewards = {2, 3, 5, 10, 10, 30};
  static constexpr int kDay7Skin = 5;
  // The size the claimed mark's image grows from, and the time it takes.
  static constexpr engine::Vector2 kMarkFrom{209, 189};
  static constexpr float kMarkTime = 0.4f;

  engine::Ref<engine::Transform> gridtTrans;
  engine::Ref<engine::Button> signInBtn, videoBtn, backBtn;
  int day7Index = 6;
  bool day7IsUnLock = false;
  engine::Ref<engine::GameObject> day7MaskObj, day7selectImgObj;
  engine::Ref<engine::RectTransform> day7SelectImgTrans;
  engine::Vector2 day7SelectImgSize;

  void Show() override;

  // A day can be claimed now: a new calendar day since the last claim, and a stored index from -1 to 5 (a
  // damaged index below -1 offers nothing; after day 7 nothing is left).
  static bool CanClaimToday();
  // Diamond days only (stored index -1 to 4): the next day's reward times m (clamped to 1..5), saved. False,
  // with nothing changed, outside that range.
  static bool AddDiamondByMultiple(int m);
  // A diamond day claimed with the multiple: paid, dated now, saved, "UpdateUIInfo".
  static void ClaimDiamondDay(int m);
  // The seventh day (stored index 5): skin 5 unlocked and selected, saved, "UpdateUIInfo" then "UpdateSkin".
  // The claim date stays the sixth day's.
  static void ClaimDay7();

  // The claimed look on an item: its mask and mark, the mark's image growing into place when animated.
  static void ShowClaimed(engine::GameObject* mask, engine::GameObject* mark, engine::RectTransform* markImg,
                          engine::Vector2 markSize, bool animate);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindControls();
  void CreateDays();
  void InitUIInfo();
  void OnUpdateUIInfo();
  void OnSignIn();
  void OnVideo();
  void HideButtons(bool sign, bool video);
};

}  // namespace City
