/*
 * Keeps a registry from screen name to controller and builds screens from templates on demand.
 * init must run first, as it finds the canvas that new screens are placed under and empties the
 * registry. ShowUIView reuses or registers a screen, while ShowSubView creates one that the
 * registry never sees. Removal goes through the registry, and RemoveUIView also searches the
 * canvas's children.
 */
#include "classic_ui/UIMgr.h"

#include <vector>

#include "classic/LevelResult.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/ResMgr.h"

namespace classic {

namespace {
// The finishing stages show the result screen through the UI manager.
const bool kResultScreenSet = (LevelResult::SetResultScreen([] {
                                 // Registered during static initialisation; the comma expression
                                 // only gives the constant a value. The manager is looked up when
                                 // the callback runs, not here.
                                 UIMgr::Instance()->RemoveAllViews();
                                 UIMgr::Instance()->ShowUIView("UI_GameWin");
                               }),
                               true);
}  // namespace

void UIMgr::init() {
  canvas = engine::GameObject::Find("Canvas");
  // Only the references are dropped; no screen is destroyed here.
  uiDic.clear();
  uicamera = nullptr;
  if (!canvas) {
    engine::Debug::LogError("UIMgr init: the scene has no Canvas");
    return;
  }
  if (auto* c = canvas->GetComponent<engine::Canvas>()) uicamera = c->worldCamera();
}

std::string UIMgr::StripPath(const std::string& name) {
  size_t slash = name.rfind('/');
  // "A/B/UI_Win" gives "UI_Win", while "/UI_Win" stays whole because its slash is at position 0.
  return slash != std::string::npos && slash > 0 ? name.substr(slash + 1) : name;
}

UI_ctrl* UIMgr::CreateScreen(const std::string& templateName, const std::string& controllerName,
                             engine::GameObject* parent) {
  std::string path = std::string(kScreenFolder) + templateName;
  auto tmpl = ResMgr::Instance()->GetAssetCache<engine::Template>(path);
  if (!tmpl) {
    engine::Debug::LogError("UIMgr: no screen template " + path);
    return nullptr;
  }
  // Checked before the copy is made, so an unknown class leaves no object behind in the scene.
  if (!engine::ComponentRegistry::instance().Find(controllerName)) {
    engine::Debug::LogError("UIMgr: no screen controller class " + controllerName);
    return nullptr;
  }
  engine::GameObject* go = engine::Object::Instantiate(tmpl, parent ? parent->transform() : nullptr);
  // ShowUIView uses this name as the registry key and RemoveUIView matches children by it, so it
  // has to equal the template's name.
  go->SetName(tmpl->name());
  auto* ctrl = dynamic_cast<UI_ctrl*>(go->AddComponent(controllerName));
  if (!ctrl) {
    engine::Debug::LogError("UIMgr: " + controllerName + " is not a screen controller");
    // The class exists but is not a UI_ctrl, so the fresh copy is destroyed and the caller gets
    // null.
    engine::Object::Destroy(go);
  }
  return ctrl;
}

UI_ctrl* UIMgr::ShowUIView(const std::string& name, const std::string& overridePath) {
  auto it = uiDic.find(name);
  // An entry whose reference has become empty counts as absent; a new screen is made.
  if (it != uiDic.end() && it->second) {
    it->second->gameObject()->SetActive(true);
    return it->second.get();
  }
  UI_ctrl* ctrl = CreateScreen(overridePath.empty() ? name : overridePath, StripPath(name) + "_Ctrl", canvas.get());
  // The key is the name of the created object, which comes from the template, not the name
  // argument; overridePath can make the two differ.
  if (ctrl) uiDic[ctrl->gameObject()->name()] = ctrl;
  return ctrl;
}

UI_ctrl* UIMgr::ShowSubView(const std::string& name, engine::GameObject* parent) {
  return CreateScreen(name, name + "_Ctrl", parent ? parent : canvas.get());
}

void UIMgr::RemoveUIView(const std::string& name) {
  if (!canvas) return;
  std::string screen = StripPath(name);
  // The registered screen first: a screen removed earlier in this frame is still a child until the frame ends.
  engine::GameObject* target = nullptr;
  auto it = uiDic.find(screen);
  // A registered screen that was moved under another parent is not taken here.
  if (it != uiDic.end() && it->second && it->second->transform()->parent() == canvas->transform())
    target = it->second->gameObject();
  for (engine::Transform* child : canvas->transform()->children()) {
    if (target) break;
    // This also finds unregistered screens, such as those ShowSubView put directly under the
    // canvas.
    if (child->gameObject()->name() == screen) target = child->gameObject();
  }
  if (!target) return;
  uiDic.erase(target->name());
  engine::Object::Destroy(target);
}

void UIMgr::RemoveAllViews() {
  std::vector<std::string> keys;
  // The keys are copied so that no iterator into uiDic is held while screens are destroyed; each
  // key is then looked up afresh.
  for (auto& [key, ctrl] : uiDic) keys.push_back(key);
  for (const std::string& key : keys) {
    auto it = uiDic.find(key);
    if (it != uiDic.end() && it->second) engine::Object::Destroy(it->second->gameObject());
  }
  uiDic.clear();
}

UI_ctrl* UIMgr::GetViewByName(const std::string& name) const {
  auto it = uiDic.find(name);
  // The result is also null when the entry exists but its reference is empty.
  return it == uiDic.end() ? nullptr : it->second.get();
}

bool UIMgr::IsAvtiveUIctrl(const std::string& name) const {
  UI_ctrl* ctrl = GetViewByName(name);
  // This tests the screen's own active flag, not whether its parents are active.
  return ctrl && ctrl->gameObject()->activeSelf();
}

MAW_COMPONENT(UIMgr) {
  c.Field("canvas", &UIMgr::canvas).Field("uicamera", &UIMgr::uicamera);
}

}  // namespace classic
