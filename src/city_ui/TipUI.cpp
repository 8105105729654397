/*
 * Shows a message that moves and fades, then hides its panel. The static Show opens the panel
 * through UIMgr and passes the text to ShowTip, which animates the controls found in Awake.
 */
#include "city_ui/TipUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_ui/PanelKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
// A duration in seconds, shared by the move and both fades; the place the tip rises to is
// `target`.
constexpr float kRise = 1.0f;
constexpr float kEndAlpha = 0.2f;
}  // namespace

void TipUI::Awake() {
  BaseUI::Awake();
  tipImg = GetControl<engine::Image>("TipImg");
  tipTxt = GetControl<engine::Text>("TipTxt");
  if (tipImg) tipTrans = engine::RectTransform::Of(tipImg->transform());
}

void TipUI::ShowTip(const std::string& txt) {
  if (tipTxt) tipTxt->SetText(txt);
  // tipTrans is taken from tipImg in Awake, so this test covers the image used below as well.
  if (!tipTrans) return;
  // The two joined fades run beside the move, so the sequence lasts one second, not three, and the
  // panel hides after that.
  engine::Sequence::Create()
      .Append(engine::DOLocalMove(tipTrans.get(), target, kRise))
      .Join(engine::DOFade(tipTxt.get(), kEndAlpha, kRise))
      .Join(engine::DOFade(tipImg.get(), kEndAlpha, kRise))
      .SetTarget(gameObject())
      .OnComplete([] { UIMgr::Inst().HideUI(UIName::TipUI); });
}

void TipUI::Show(const std::string& txt, UI_Layer layer) {
  if (auto* tip = UIMgr::Inst().ShowUI<TipUI>(UIName::TipUI, layer)) tip->ShowTip(txt);
}

MAW_COMPONENT_NAMED(TipUI, "City.TipUI") {
  c.Base<BaseUI>()
      .Field("tipTrans", &TipUI::tipTrans)
      .Field("tipTxt", &TipUI::tipTxt)
      .Field("tipImg", &TipUI::tipImg)
      .Field("target", &TipUI::target);
}

}  // namespace City
