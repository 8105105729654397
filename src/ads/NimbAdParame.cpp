/*
 * Builds placement records and renders them in two forms, a log line and a JSON object. Both
 * constructors with arguments delegate to the default one first, so a record holds the screen size
 * read when it was built and doesn't follow a later resize.
 */
#include "ads/NimbAdParame.h"

#include "ads/TextForm.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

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

std::string NimbAdParame::ToString() const {
  // Read once and tested here, so a record without a live parent prints "null".
  engine::Transform* p = parent.get();
  return "adParame: #location=" + Num(location) + "  #parent=" + (p ? p->gameObject()->name() : "null") +
         " #left=" + Num(left) + " #top=" + Num(top) + " #right=" + Num(right) + " #bottom=" + Num(bottom) +
         " #scale=" + Num(scale);
}

nlohmann::json NimbAdParame::ToJson() const {
  // The keys must stay as they are, because the host looks the values up by name.
  return {{"location", location}, {"isTimeRefresh", isTimeRefresh}, {"parent", nullptr},
          {"left", left},         {"top", top},                     {"right", right},
          {"bottom", bottom},     {"scale", scale},                 {"winSizeWidth", winSizeWidth},
          {"winSizeHeight", winSizeHeight}};
}

}  // namespace nimb
