/*
 * Looks up a part by path and logs a miss at the caller's level; callers must cope with a null
 * result.
 */
#include "classic/FindPart.h"

#include <string>

#include "engine/core/Transform.h"

namespace classic {

engine::Transform* FindPart(engine::Transform* root, const char* path, const char* owner, engine::LogLevel level) {
  engine::Transform* part = root->Find(path);
  if (!part) engine::Debug::Write(level, std::string(owner) + ": no child \"" + path + "\"");
  return part;
}

}  // namespace classic
