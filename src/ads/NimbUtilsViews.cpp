// NimbUtils: the simulated native views of the debug variant.
#include "ads/NativeAdViews.h"
#include "ads/NimbUtils.h"
#include "ads/TextForm.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace nimb {

namespace {
float RectHeight(engine::Transform* t) {
  auto* r = engine::RectTransform::Of(t);
  // A transform without a rectangle counts as height 0, so the banner position can still be worked
  // out.
  return r ? r->rect().height : 0;
}

// A fresh view from its template under "Canvas", scaled by the screen ratio; null (logged) when it cannot be.
engine::GameObject* CreateOnCanvas(const std::shared_ptr<engine::Template>& prefab, engine::Ref<engine::GameObject>& slot,
                                   float& scale) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) {
    NimbUtils::showLog("erro , 场景中没有Canvas节点！");
    return nullptr;
  }
  // The canvas test comes first, so without a canvas the slot keeps its old view and scale is not
  // written.
  engine::GameObject* view = NimbUtils::ReplaceInSlot(slot, prefab, canvas->transform());
  const int W = engine::Screen::width(), H = engine::Screen::height();
  float ratio = NimbUtils::ScreenRatio(W, H);
  NimbUtils::showLog("ratio=" + Num(ratio) + " Screen.width=" + Num(W) + " Screen.height=" + Num(H));
  scale = NimbUtils::ViewScale(W, H);
  view->transform()->SetLocalScale({scale, scale, scale});
  return view;
}
}  // namespace

float NimbUtils::ScreenRatio(int width, int height) {
  return height < width ? static_cast<float>(width / 1920) * 0.7f : static_cast<float>(width / 1080);
}

// A ratio of 0 would shrink the view to nothing, so it becomes 1. ScreenRatio divides whole
// numbers: 1280 by 720 gives 0 and so scale 1, while 1920 by 1080 gives 0.7.
float NimbUtils::ViewScale(int width, int height) {
  float ratio = ScreenRatio(width, height);
  return ratio > 0 ? ratio : 1.0f;
}

NativeBannerAd* NimbUtils::createNativeBanner() {
  showLog("[createNativeBanner]");
  if (!nativeBannerAdPrefabs) {
    showLog("原生Banner预制体不存在！");
    return nullptr;
  }
  float s = 1;
  engine::GameObject* view = CreateOnCanvas(nativeBannerAdPrefabs, _nativeBannerAd, s);
  if (!view) return nullptr;
  float canvasHeight = RectHeight(view->transform()->parent());
  // Puts the bottom edge of a view with a centred pivot on the canvas's bottom edge: with a canvas
  // 1080 high, a view 200 high and scale 0.7, y = -(540 - 70) = -470.
  view->transform()->SetLocalPosition({0, -(canvasHeight / 2 - s * RectHeight(view->transform()) / 2), 0});
  return view->GetComponent<NativeBannerAd>();
}

void NimbUtils::destroyBanner() {
  ClearSlot(_nativeBannerAd);
}

NativeIntersititialAd* NimbUtils::createNativeIntersitial() {
  showLog("[createNativeIntersitial]");
  if (!nativeIntersitialAdPrefabs) {
    showLog("原生插屏预制体不存在！");
    return nullptr;
  }
  float s = 1;
  engine::GameObject* view = CreateOnCanvas(nativeIntersitialAdPrefabs, _nativeIntersitialAd, s);
  if (!view) return nullptr;
  view->transform()->SetLocalPosition({0, 0, 0});
  return view->GetComponent<NativeIntersititialAd>();
}

NativeIconAd* NimbUtils::createNativeIcon(NimbAdParame adParame) {
  if (!nativeIconAdPrefabs) {
    showLog("原生悬浮ICON预制体不存在！");
    return nullptr;
  }
  // The parameter is this call's own copy, so the parent written into it does not reach the
  // caller, and setNodeTransform reuses it. The test comes before ReplaceInSlot, so with no parent
  // the old icon stays.
  engine::Transform* parent = ResolveParent(adParame);
  if (!parent) return nullptr;
  engine::GameObject* icon = ReplaceInSlot(_nativeIconAd, nativeIconAdPrefabs, parent);
  setNodeTransform(icon, adParame);
  return icon->GetComponent<NativeIconAd>();
}

void NimbUtils::destroyNativeIcon() {
  ClearSlot(_nativeIconAd);
}

}  // namespace nimb
