/*
 * Gives a screen its element index and the shared services built on it. On Awake, OnCreate walks
 * the object tree into view, and the listener, text and image helpers then reach elements by path
 * through View. A path that isn't found is logged and yields null, so those helpers leave the
 * screen unchanged instead of failing. Overlays and screen changes go through UIMgr, while clicks
 * and videos finish later and therefore test a Ref before touching the screen or button.
 */
#include "classic_ui/UI_ctrl.h"

#include "classic_ui/LocalizationMgr.h"
#include "classic_ui/RewardVideo.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_BgTips_Ctrl.h"
#include "classic_ui/UI_Tips_Ctrl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/BlackDebugger.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"
#include "resources/ABPageMgr.h"

namespace classic {

namespace {
constexpr float kPressScale = 0.9f;
constexpr float kPressHalf = 0.1f;

// Down to 0.9 and back to 1 in x and y, then the action. The chain dies with the button.
void PressAnimation(const engine::Ref<engine::Transform>& t, const std::function<void()>& onclick) {
  if (!t) return;
  engine::Vector3 s = t->localScale();
  engine::DOScale(t.get(), engine::Vector3(kPressScale, kPressScale, s.z), kPressHalf).OnComplete([t, onclick] {
    if (!t) return;
    // The scale is read again because z may have changed during the first half; only x and y are
    // forced, and they end at 1 whatever they were before the click.
    engine::Vector3 z = t->localScale();
    engine::DOScale(t.get(), engine::Vector3(1.0f, 1.0f, z.z), kPressHalf).OnComplete([onclick] {
      if (onclick) onclick();
    });
  });
}
}  // namespace

void UI_ctrl::Awake() { OnCreate(); }

void UI_ctrl::OnCreate() {
  // The index must be filled first, since text helpers look elements up in view. ResetText is
  // virtual, so a derived version already runs here, before the derived OnCreate has continued
  // past its base call.
  load_all_object(gameObject(), "");
  ResetText();
}

void UI_ctrl::load_all_object(engine::GameObject* root, const std::string& path) {
  if (!root) return;
  for (engine::Transform* child : root->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    std::string key = path + go->name();
    // Skipping comes before the recursion: with two siblings "Item", the second one's "Icon" never
    // appears as "Item/Icon", even if the first has no such child.
    if (view.count(key)) continue;
    view[key] = go;
    load_all_object(go, key + "/");
  }
}

std::string UI_ctrl::screenName() const { return gameObject() ? gameObject()->name() : std::string("?"); }

engine::GameObject* UI_ctrl::View(const std::string& path) const {
  auto it = view.find(path);
  // An indexed element may have been destroyed since, so an empty Ref counts as missing too.
  if (it == view.end() || !it->second) {
    engine::Debug::LogError("Screen " + screenName() + " has no element " + path);
    return nullptr;
  }
  return it->second.get();
}

void UI_ctrl::add_button_listener(const std::string& view_name, std::function<void()> onclick) {
  engine::GameObject* go = View(view_name);
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    BlackDebugger::LogWarning("UI_manager add_button_listener: not Button Component!");
    return;
  }
  engine::Ref<engine::Transform> t = button->transform();
  button->onClick.AddListener([t, onclick = std::move(onclick)] { PressAnimation(t, onclick); });
}

void UI_ctrl::add_slider_listener(const std::string& view_name, std::function<void(float)> on_value_changle) {
  engine::GameObject* go = View(view_name);
  auto* slider = go ? go->GetComponent<engine::Slider>() : nullptr;
  if (!slider) {
    BlackDebugger::LogWarning("UI_manager add_slider_listener: not Slider Component!");
    return;
  }
  slider->onValueChanged.AddListener(std::move(on_value_changle));
}

std::shared_ptr<engine::Sprite> UI_ctrl::updateSprite(const std::string& path) {
  return ABPageMgr::Instance()->LoadABPageRes<engine::Sprite>("ui", path);
}

// Loads just as updateSprite does, but as a separate virtual, so a subclass can redirect language
// images alone.
std::shared_ptr<engine::Sprite> UI_ctrl::updateLanguage(const std::string& path) {
  return ABPageMgr::Instance()->LoadABPageRes<engine::Sprite>("ui", path);
}

float UI_ctrl::ApplyNarrowScreenScale(const std::string& elementPath) {
  auto* rt = engine::RectTransform::Of(transform());
  engine::GameObject* element = View(elementPath);
  if (!rt || !element) return 1.0f;
  // The width is that of the screen's own rect: 810 units give 810 / 1080 = 0.75. The factor
  // replaces the element's x and y scale rather than multiplying it, so repeated calls don't
  // compound.
  float factor = rt->rect().width / kReferenceWidth;
  if (factor >= 1.0f) return 1.0f;
  engine::Vector3 s = element->transform()->localScale();
  element->transform()->SetLocalScale(engine::Vector3(factor, factor, s.z));
  return factor;
}

bool UI_ctrl::IsPointerOverUI(engine::Vector2 mousePoint) { return !engine::EventSystem::RaycastAll(mousePoint).empty(); }

bool UI_ctrl::IsPlayFieldPress(bool isEditor, engine::Vector2 mousePoint) {
  // The given point matters only outside the editor.
  return isEditor ? !engine::EventSystem::IsPointerOverGameObject() : !IsPointerOverUI(mousePoint);
}

UI_Tips_Ctrl* UI_ctrl::ShowTips(const std::string& message) {
  // The cast gives null if no view of this type came back; the message is then dropped and the
  // caller gets null.
  auto* tips = dynamic_cast<UI_Tips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_Tips", gameObject()));
  if (tips && tips->tips) tips->tips->SetText(message);
  return tips;
}

UI_BgTips_Ctrl* UI_ctrl::ShowBgTips(const std::string& message) {
  auto* tips = dynamic_cast<UI_BgTips_Ctrl*>(UIMgr::Instance()->ShowSubView("UI_BgTips", gameObject()));
  if (tips && tips->tips) tips->tips->SetText(message);
  return tips;
}

std::string UI_ctrl::Localized(const std::string& key) { return LocalizationMgr::Instance()->GetText(key); }

void UI_ctrl::RemoveSelf() { UIMgr::Instance()->RemoveUIView(gameObject()->name()); }

void UI_ctrl::ReturnToMenu() {
  // Clearing comes first, or the new menu would be removed along with the rest.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
}

void UI_ctrl::SetLocalizedText(const std::string& element, const std::string& key) {
  if (auto* text = ViewComponent<engine::Text>(element)) text->SetText(Localized(key));
}

void UI_ctrl::SetLocalizedImage(const std::string& element, const std::string& key) {
  auto* image = ViewComponent<engine::Image>(element);
  if (!image) return;
  // An absent key is told apart from a text here, so it clears the image instead of requesting a
  // sprite.
  std::optional<std::string> name = LocalizationMgr::Instance()->GetValueByKey(key);
  image->SetSprite(name ? updateLanguage(*name) : nullptr);
}

void UI_ctrl::PlayClick() { SoundMgr::Instance()->play_sound(SoundName::uiClick, false); }

void UI_ctrl::ShowRewardVideo(std::function<void()> onSuccess, std::function<void(const std::string&)> onFail) {
  if (!onFail) {
    engine::Ref<UI_ctrl> self = this;
    onFail = [self](const std::string& message) {
      if (self) self->ShowTips(message);
    };
  }
  // onSuccess is passed on unguarded, so a callback that uses the screen must check that it still
  // exists.
  RewardVideo::Request(std::move(onSuccess), std::move(onFail));
}

void UI_ctrl::add_reward_button(const std::string& view_name, std::function<void()> reward,
                                std::function<void(const std::string&)> onFail) {
  engine::Ref<UI_ctrl> self = this;
  // The screen is tested twice, after the press animation and again after the video. reward is
  // copied for each request because the button can be clicked again, and it must not be empty, as
  // it is called untested. An empty onFail selects the default tip.
  add_button_listener(view_name, [self, reward = std::move(reward), onFail = std::move(onFail)] {
    if (!self) return;
    self->ShowRewardVideo(
        [self, reward] {
          if (!self) return;
          PlayClick();
          reward();
        },
        onFail);
  });
}

MAW_COMPONENT(UI_ctrl) {}

}  // namespace classic
