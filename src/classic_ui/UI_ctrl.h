#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
}

namespace classic {

class UI_BgTips_Ctrl;
class UI_Tips_Ctrl;

// Base of every classic screen controller. When the controller is added to its screen object (inside
// AddComponent), the creation hook indexes every element of the screen by its path and puts the localized
// texts in; derived controllers override OnCreate, call the base first, then look up their elements in view.
class UI_ctrl : public engine::Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;

  // Every descendant of the screen object by its path below it ("Root_LevelBar/LevelRoot/Text_Level").
  std::map<std::string, engine::Ref<engine::GameObject>> view;

  // The screen's localized texts and language-dependent images; empty in the base.
  virtual void ResetText() {}
  // The creation hook: load_all_object over the own screen object, then ResetText.
  virtual void OnCreate();
  // Clicks play the press animation (0.9 scale and back, 0.1 s each way), then onclick: 0.2 s after the click.
  virtual void add_button_listener(const std::string& view_name, std::function<void()> onclick);
  virtual void add_slider_listener(const std::string& view_name, std::function<void(float)> on_value_changle);
  // Sprites from the page "ui": item icons and backgrounds, and images named by the localization table.
  virtual std::shared_ptr<engine::Sprite> updateSprite(const std::string& path);
  virtual std::shared_ptr<engine::Sprite> updateLanguage(const std::string& path);

  // Adds root's descendants in pre-order; the first element found under a path wins, a later sibling of the
  // same name is left out with its whole subtree.
  void load_all_object(engine::GameObject* root, const std::string& path);

  // The element at the path, or null (with an error line: the screen template lacks it).
  engine::GameObject* View(const std::string& path) const;
  template <class T>
  T* ViewComponent(const std::string& path) const {
    engine::GameObject* go = View(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // The screen is laid out for 1080 units: on a narrower screen the element is scaled by width / 1080 in x and y.
  // Returns the factor used (1 on wide screens).
  float ApplyNarrowScreenScale(const std::string& elementPath);
  // A UI ray at the screen point hits at least one element.
  static bool IsPointerOverUI(engine::Vector2 mousePoint);
  // A press on the play field: not over UI (in the editor the event system's own test, on devices the ray).
  static bool IsPlayFieldPress(bool isEditor, engine::Vector2 mousePoint);

  // The "UI_Tips" overlay over this screen with the message.
  UI_Tips_Ctrl* ShowTips(const std::string& message);
  // The "UI_BgTips" overlay over this screen with the message.
  UI_BgTips_Ctrl* ShowBgTips(const std::string& message);
  // The text of a localization key in the current language ("" when it has none).
  static std::string Localized(const std::string& key);
  // Removes this registered screen (by its own name).
  void RemoveSelf();
  // Every screen removed, then a new "UI_Main" over the level.
  static void ReturnToMenu();
  // "AudioClip/UI_click" as an effect.
  static void PlayClick();
  // A rewarded video; by default a failure shows its message in a "UI_Tips" overlay on this screen.
  void ShowRewardVideo(std::function<void()> onSuccess, std::function<void(const std::string&)> onFail = {});
  // A button that offers a video: its reward runs after the click sound, only while this screen lives.
  void add_reward_button(const std::string& view_name, std::function<void()> reward,
                         std::function<void(const std::string&)> onFail = {});

 protected:
  void Awake() override;
  // Shows or hides an element or a component's object; nothing when the screen lacks it.
  static void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
  }
  template <class C>
  static void SetActive(const engine::Ref<C>& c, bool active) {
    if constexpr (std::is_same_v<C, engine::GameObject>) {
      SetActive(c.get(), active);
    } else if (c) {
      c->gameObject()->SetActive(active);
    }
  }
  // For ResetText: the text element at the path shows the localized key; the image at the path gets the sprite
  // that the localized key names, through updateLanguage (none when the key has no text).
  void SetLocalizedText(const std::string& element, const std::string& key);
  void SetLocalizedImage(const std::string& element, const std::string& key);

 private:
  std::string screenName() const;
};

}  // namespace classic
