#include "ads/NimbAdParame.h"

#include "engine/core/Application.h"

namespace nimb {

NimbAdParame::NimbAdParame() : winSizeWidth(engine::Screen::width()), winSizeHeight(engine::Screen::height()) {}

NimbAdParame::NimbAdParame(int loc, bool timeRefresh) : NimbAdParame() {
  location = loc;
  isTimeRefresh = timeRefresh;
}

NimbAdParame::NimbAdParame(engine::Transform* p, float l, float t, float r, float b, float s) : NimbAdParame() {
  parent = p;
  left = l, top = t, right = r, bottom = b, scale = s;
}

}  // namespace nimb
