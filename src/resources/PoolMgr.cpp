/*
 * Hands out scene objects by name and takes them back: PushObj switches an object off and queues
 * it, while GetObj takes from the front of that queue or instantiates the template, then switches
 * the result on.
 */
#include "resources/PoolMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "foundation/ResMgr.h"

namespace classic {

engine::GameObject* PoolMgr::GetObj(const std::string& name) {
  engine::GameObject* obj = nullptr;
  auto it = poolDic.find(name);
  if (it != poolDic.end()) {
    // Objects destroyed elsewhere while pooled are skipped.
    while (!obj && !it->second.empty()) {
      // A destroyed object gives null here, so the loop goes on, and the pop drops its entry for
      // good.
      obj = it->second.front().get();
      it->second.pop_front();
    }
  }
  if (!obj) {
    auto tmpl = ResMgr::Instance()->GetAssetCache<engine::Template>(name);
    if (!tmpl) {
      engine::Debug::LogError("PoolMgr: no template at " + name);
      return nullptr;
    }
    obj = engine::Object::Instantiate(tmpl);
    obj->SetName(name);
  }
  obj->SetActive(true);
  return obj;
}

void PoolMgr::PushObj(const std::string& name, engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(false);
  poolDic[name].push_back(obj);
}

MAW_COMPONENT(PoolMgr) {}

}  // namespace classic
