#pragma once
// Template forms of UI value types (include in .cpp files that register such fields).
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Padding: {"left": 10, "right": 10, "top": 5, "bottom": 5} (missing sides 0) or [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
  static void Read(const nlohmann::json& j, RectOffset& v, FieldReadContext& ctx) {
    v = RectOffset{};
    auto side = [&](const nlohmann::json& x) {
      if (!x.is_number_integer()) ctx.Fail("padding sides are whole numbers");
      return x.get<int>();
    };
    if (j.is_array()) {
      if (j.size() != 4) ctx.Fail("expected padding [left, right, top, bottom]");
      v = {side(j[0]), side(j[1]), side(j[2]), side(j[3])};
      return;
    }
    if (!j.is_object()) ctx.Fail("expected padding {\"left\", \"right\", \"top\", \"bottom\"}");
    for (auto& [k, x] : j.items()) {
      if (k == "left") v.left = side(x);
      else if (k == "right") v.right = side(x);
      else if (k == "top") v.top = side(x);
      else if (k == "bottom") v.bottom = side(x);
      else ctx.Fail("unknown padding side '" + k + "'");
    }
  }
  static nlohmann::json Write(const RectOffset& v, FieldWriteContext&) {
    return {{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
  }
};

}  // namespace engine
