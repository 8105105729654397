#pragma once
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace classic {

class UI_ctrl;

// Finds, creates, registers and destroys the classic screens by name. A screen is a copy of the template
// "UGUI/UI_Prefabs/<name>" under the scene's "Canvas", named like the template, with the controller
// "<name>_Ctrl" made through the component registry.
class UIMgr : public SingletonMono<UIMgr> {
 public:
  static constexpr const char* kScreenFolder = "UGUI/UI_Prefabs/";

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Camera> uicamera;
  std::map<std::string, engine::Ref<UI_ctrl>> uiDic;

  UIMgr() { DisableFrameHooks(); }

  // Finds "Canvas", its world camera, and starts an empty registry.
  void init();
  // The registered screen made active again, else a new one (its creation hook has run when this returns).
  // overridePath, when not empty, is the template path in place of name. Null (with an error) when the
  // template or the controller class is missing.
  UI_ctrl* ShowUIView(const std::string& name, const std::string& overridePath = "");
  template <class T>
  T* ShowUIView(const std::string& name, const std::string& overridePath = "") {
    return dynamic_cast<T*>(ShowUIView(name, overridePath));
  }
  // A new, unregistered copy of the screen under parent (the canvas when null).
  UI_ctrl* ShowSubView(const std::string& name, engine::GameObject* parent = nullptr);
  // Destroys the screen named by the last path segment of name, if the canvas has it.
  void RemoveUIView(const std::string& name);
  // Destroys every registered screen; unregistered overlays under the canvas stay.
  void RemoveAllViews();
  // The registered controller, or null.
  UI_ctrl* GetViewByName(const std::string& name) const;
  bool IsAvtiveUIctrl(const std::string& name) const;

  // The part after the last "/" when that "/" is past the first character, else the text itself.
  static std::string StripPath(const std::string& name);

 private:
  // A new screen object from the template with its controller, under parent; null when either is missing.
  UI_ctrl* CreateScreen(const std::string& templateName, const std::string& controllerName,
                        engine::GameObject* parent);
};

}  // namespace classic
