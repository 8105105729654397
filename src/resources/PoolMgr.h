#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class GameObject;
}

namespace classic {

// Deactivated scene objects by name, handed out again oldest first. The name is also the template's resource
// path, used to make a new object when the pool is empty.
class PoolMgr : public SingletonMono<PoolMgr> {
 public:
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDic;

  PoolMgr() { DisableFrameHooks(); }

  // An active object: the oldest pooled one still alive, else a new copy of the template (null with an error
  // when there is no template at name).
  engine::GameObject* GetObj(const std::string& name);
  void PushObj(const std::string& name, engine::GameObject* obj);
};

}  // namespace classic
