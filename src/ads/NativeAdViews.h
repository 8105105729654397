#pragma once
#include "engine/core/Component.h"

namespace nimb {

// The simulated native views of the debug variant. Their buttons call OnBtnClickListener; the name of the
// selected button decides: "BtnClose" closes the view, "BtnDownLoad" and "BtnHideDownLoad" count as an ad click.
class NativeAdView : public engine::Component {
 public:
  void OnBtnClickListener();

 protected:
  NativeAdView() { DisableFrameHooks(); }
  virtual const char* viewName() const = 0;  // "NativeBanner", ...
  virtual const char* clickLine() const = 0;
  // The interstitial writes its button line through the layer's log, the others to the engine's.
  virtual bool buttonLineThroughLayer() const { return false; }
};

class NativeBannerAd final : public NativeAdView {
 protected:
  const char* viewName() const override { return "NativeBanner"; }
  const char* clickLine() const override { return "点击了原生Banner广告"; }
};

class NativeIntersititialAd final : public NativeAdView {
 protected:
  const char* viewName() const override { return "NativeIntersititialAd"; }
  const char* clickLine() const override { return "点击了原生插屏广告"; }
  bool buttonLineThroughLayer() const override { return true; }
};

class NativeIconAd final : public NativeAdView {
 protected:
  const char* viewName() const override { return "NativeIcon"; }
  const char* clickLine() const override { return "点击了原生悬浮ICON广告"; }
};

// The two widgets: a press opens the platform's page.
class MoreGameWidget final : public engine::Component {
 public:
  MoreGameWidget() { DisableFrameHooks(); }
  void OnBtnClickListener();
};

class PrivacyWidget final : public engine::Component {
 public:
  PrivacyWidget() { DisableFrameHooks(); }
  void OnBtnClickListener();
};

// Drop-ins: a banner at `pos` while the object is enabled (hidden when disabled); an interstitial at `pos`
// each time it is enabled.
class bannerad final : public engine::Component {
 public:
  bannerad() { DisableFrameHooks(); }
  int pos = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class insterad final : public engine::Component {
 public:
  insterad() { DisableFrameHooks(); }
  int pos = 0;

 protected:
  void OnEnable() override;
};

}  // namespace nimb
