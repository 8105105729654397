#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace City {

// The component T on the child at path below root; null when root or the child is missing, the latter with a
// warning that names the owner (a template that lost a part).
template <class T>
T* ChildComponent(engine::Transform* root, const char* path, const char* owner) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) engine::Debug::LogWarning(std::string(owner) + ": no child \"" + path + "\"");
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace City
