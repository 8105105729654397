#pragma once
// Template forms of UI value types (include in .cpp files that register such fields).
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Padding: {"left": 10, "right": 10, "top": 5, "bottom": 5} (missing sides 0) or [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
  static void Read(const nlohmann::json& j, RectOffset& v, FieldReadContext& ctx);
  static void Write(const RectOffset& v, nlohmann::json& out, FieldWriteContext& ctx);
};

}  // namespace engine
