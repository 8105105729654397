#pragma once
#include "engine/core/Log.h"

namespace engine {
class Transform;
}

namespace classic {

// The part at path under root, as a controller finds its parts when it wakes. A missing one is logged as
// "<owner>: no child \"<path>\"" and gives null.
engine::Transform* FindPart(engine::Transform* root, const char* path, const char* owner,
                            engine::LogLevel level = engine::LogLevel::Warning);

}  // namespace classic
