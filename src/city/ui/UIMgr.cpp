#include "city/ui/UIMgr.h"

#include <vector>

#include "city/ui/UIName.h"
#include "city_foundation/PathData.h"
#include "city_foundation/ResMgr.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace City {

namespace {
void Trace(const char* what, const std::string& name, nlohmann::json extra = nlohmann::json::object()) {
  if (!engine::EventTrace::active()) return;
  extra["name"] = name;
  engine::EventTrace::Emit("city-ui", what, extra);
}
}  // namespace

UIMgr::UIMgr() { EnsureCanvas(); }

void UIMgr::EnsureCanvas() {
  if (canvas) return;
  // The registered panels belonged to the canvas that is gone, so their entries are dropped with
  // it.
  uiDic.clear();
  engine::GameObject* go = ResMgr::Inst().Load<engine::GameObject>(std::string(PathData::UIPath) + "Canvas");
  if (!go) {
    engine::Debug::LogError("UIMgr: the City canvas Gulpvale/UI/Canvas is missing");
    return;
  }
  engine::Object::DontDestroyOnLoad(go);
  engine::Transform* t = go->transform();
  canvas = engine::RectTransform::Of(t);
  auto part = [t](const char* n) {
    engine::Transform* p = t->Find(n);
    // A missing part is only reported. The canvas is already set by then, so later calls return
    // early and do not look for the part again.
    if (!p) engine::Debug::LogError(std::string("UIMgr: the City canvas has no \"") + n + "\"");
    return p;
  };
  bot = part("Bot");
  mid = part("Mid");
  top = part("Top");
  system = part("System");
  engine::Transform* cam = part("UICamera");
  uiCamera = cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
  if (engine::GameObject* es = ResMgr::Inst().Load<engine::GameObject>(std::string(PathData::UIPath) + "EventSystem"))
    engine::Object::DontDestroyOnLoad(es);
}

engine::Transform* UIMgr::ParentOf(UI_Layer layer) {
  engine::Transform* t = GetLayerFather(layer);
  // Falls back to Bot both for an unknown layer and for a layer whose node was not found.
  return t ? t : bot.get();
}

engine::Transform* UIMgr::GetLayerFather(UI_Layer layer) {
  switch (layer) {
    case UI_Layer::Bot:
      return bot.get();
    case UI_Layer::Mid:
      return mid.get();
    case UI_Layer::Top:
      return top.get();
    case UI_Layer::System:
      return system.get();
  }
  return nullptr;
}

BaseUI* UIMgr::Place(engine::GameObject* go, const std::string& uiName, UI_Layer layer) {
  engine::Transform* t = go->transform();
  // ShowUI loads the panel under its parent already; this matters for the asynchronous load, which
  // passes no parent.
  if (t->parent() != ParentOf(layer)) t->SetParent(ParentOf(layer), false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  if (auto* rt = engine::RectTransform::Of(t)) {
    // Zero offsets put the rectangle's edges exactly on its anchors, so a panel with stretched
    // anchors fills the layer. They are set after the position because they determine position and
    // size themselves.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  auto* panel = go->GetComponent<BaseUI>();
  if (!panel) {
    engine::Debug::LogError("UIMgr: the template of " + uiName + " has no panel component");
    // The object is destroyed here, so a caller that gets null must not touch it again.
    engine::Object::Destroy(go);
  }
  return panel;
}

BaseUI* UIMgr::ShowUI(const std::string& uiName, UI_Layer layer) {
  EnsureCanvas();
  if (BaseUI* open = GetUI(uiName)) {
    Trace("ShowUI", uiName, {{"layer", UIName::LayerName(layer)}, {"created", false}});
    open->Show();
    return open;
  }
  std::string path = std::string(PathData::UIPath) + uiName;
  engine::GameObject* go = ResMgr::Inst().Load<engine::GameObject>(path, ParentOf(layer));
  if (!go) {
    engine::Debug::LogError("UIMgr: no panel template " + path);
    return nullptr;
  }
  BaseUI* panel = Place(go, uiName, layer);
  if (!panel) return nullptr;
  // Registered before Show, so code run by Show can already find this panel with GetUI.
  uiDic[uiName] = panel;
  Trace("ShowUI", uiName, {{"layer", UIName::LayerName(layer)}, {"created", true}});
  panel->Show();
  return panel;
}

void UIMgr::ShowUIAsync(const std::string& uiName, UI_Layer layer, std::function<void(BaseUI*)> callback) {
  EnsureCanvas();
  if (BaseUI* open = GetUI(uiName)) {
    // For an open panel the order is Show, then callback, both within this call; a newly loaded
    // panel gets the callback first.
    open->Show();
    if (callback) callback(open);
    return;
  }
  std::string path = std::string(PathData::UIPath) + uiName;
  ResMgr::Inst().LoadAsync<engine::GameObject>(path, [this, uiName, layer, callback](engine::GameObject* go) {
    if (!go) {
      engine::Debug::LogError("UIMgr: no panel template " + std::string(PathData::UIPath) + uiName);
      // The callback does not run when the template or its panel component is missing.
      return;
    }
    BaseUI* panel = Place(go, uiName, layer);
    if (!panel) return;
    // The panel is not in uiDic yet, so GetUI and HideUI do not find it from the callback or from
    // Show.
    if (callback) callback(panel);
    Trace("ShowUI", uiName, {{"layer", UIName::LayerName(layer)}, {"created", true}});
    panel->Show();
    uiDic[uiName] = panel;
  });
}

void UIMgr::HideUI(const std::string& uiName) {
  auto it = uiDic.find(uiName);
  if (it == uiDic.end()) return;
  engine::Ref<BaseUI> panel = it->second;
  // Erased before Hide runs, so a nested HideUI of the same name returns at once instead of
  // recursing.
  uiDic.erase(it);
  if (!panel) return;
  engine::Transform* parent = panel->transform()->parent();
  const char* layer = parent == mid.get() ? "Mid" : parent == top.get() ? "Top" : parent == system.get() ? "System" : "Bot";
  Trace("HideUI", uiName, {{"layer", layer}});
  panel->Hide();
  // Tested again because Hide is overridable and may have destroyed the panel itself.
  if (panel) engine::Object::Destroy(panel->gameObject());
}

void UIMgr::HideAllUI() {
  // HideUI erases from uiDic, which would invalidate the iterator of a loop over the map. A name
  // that another panel's Hide has already removed is simply skipped.
  std::vector<std::string> names;
  for (const auto& [name, panel] : uiDic) names.push_back(name);
  for (const std::string& name : names) HideUI(name);
}

BaseUI* UIMgr::GetUI(const std::string& name) const {
  auto it = uiDic.find(name);
  return it == uiDic.end() ? nullptr : it->second.get();
}

void UIMgr::AddCustomEventListener(engine::Component* control, engine::EventTriggerType type,
                                   std::function<void(engine::BaseEventData&)> callBack) {
  if (!control) return;
  auto* trigger = control->GetComponent<engine::EventTrigger>();
  // Later listeners on the same control share this one trigger.
  if (!trigger) trigger = control->gameObject()->AddComponent<engine::EventTrigger>();
  trigger->AddListener(type, std::move(callBack));
}

}  // namespace City
