/*
 * Converts padding between JSON and RectOffset: Read takes a four-number array or an object of
 * named sides, and Write produces only the object form.
 */
#include "engine/ui/UiFieldCodecs.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& v, FieldReadContext& ctx) {
  v = RectOffset{};
  auto side = [&](const nlohmann::json& x) {
    if (!x.is_number_integer()) ctx.Fail("padding sides are whole numbers");
    return x.get<int>();
  };
  if (j.is_array()) {
    if (j.size() != 4) ctx.Fail("expected padding [left, right, top, bottom]");
    // The order follows RectOffset's member declarations: [10, 20, 5, 0] gives left 10, right 20,
    // top 5, bottom 0.
    v = {side(j[0]), side(j[1]), side(j[2]), side(j[3])};
    return;
  }
  if (!j.is_object()) ctx.Fail("expected padding {\"left\", \"right\", \"top\", \"bottom\"}");
  // A side left out keeps the 0 from the reset above, not v's earlier value.
  for (auto& [k, x] : j.items()) {
    if (k == "left") v.left = side(x);
    else if (k == "right") v.right = side(x);
    else if (k == "top") v.top = side(x);
    else if (k == "bottom") v.bottom = side(x);
    else ctx.Fail("unknown padding side '" + k + "'");
  }
}

void FieldCodec<RectOffset>::Write(const RectOffset& v, nlohmann::json& out, FieldWriteContext&) {
  out = {{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
}

}  // namespace engine
