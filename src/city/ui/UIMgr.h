#pragma once
#include <functional>
#include <map>
#include <string>

#include "city/ui/BaseUI.h"
#include "city/ui/UI_Layer.h"
#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class BaseEventData;
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace City {

// Shows and hides the City panels by name. On first use it makes the City canvas "Gulpvale/UI/Canvas" (layer
// nodes "Bot", "Mid", "Top", "System" and the camera "UICamera") and the event system
// "Gulpvale/UI/EventSystem"; both stay for the rest of the run, in every scene. A panel is a copy of
// "Gulpvale/UI/<name>" filling its layer; hiding destroys it. Shows and hides are written on the "city-ui"
// trace.
class UIMgr : public BaseManager<UIMgr> {
 public:
  std::map<std::string, engine::Ref<BaseUI>> uiDic;
  engine::Ref<engine::Transform> bot, mid, top, system;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<engine::Camera> uiCamera;

  // The open panel (Show again; it keeps its place), else a new one on the layer (Bot for a value outside the
  // enumeration), registered before its Show runs. None when the template or its panel component is missing.
  BaseUI* ShowUI(const std::string& uiName, UI_Layer layer);
  template <class T>
  T* ShowUI(const std::string& uiName, UI_Layer layer) {
    return dynamic_cast<T*>(ShowUI(uiName, layer));
  }
  // The same, the template loaded on a later frame; callback before Show, registration after it.
  void ShowUIAsync(const std::string& uiName, UI_Layer layer, std::function<void(BaseUI*)> callback);
  void HideUI(const std::string& uiName);
  // Every panel open when called.
  void HideAllUI();
  BaseUI* GetUI(const std::string& name) const;
  template <class T>
  T* GetUI(const std::string& name) const {
    return dynamic_cast<T*>(GetUI(name));
  }
  // The layer's node; none for a value outside the enumeration.
  engine::Transform* GetLayerFather(UI_Layer layer);

  // Adds a callback for a kind of pointer event to the control (its event trigger is made when it has none).
  static void AddCustomEventListener(engine::Component* control, engine::EventTriggerType type,
                                     std::function<void(engine::BaseEventData&)> callBack);

 private:
  friend class BaseManager<UIMgr>;
  UIMgr();
  // Makes the canvas and the event system again if they are gone (a new engine).
  void EnsureCanvas();
  BaseUI* Place(engine::GameObject* go, const std::string& uiName, UI_Layer layer);
  engine::Transform* ParentOf(UI_Layer layer);
};

}  // namespace City
