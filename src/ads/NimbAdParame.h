#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nimb {

// A placement with its widget layout: the parent node (none: the scene's "Canvas"), margins in the parent's
// units (-1: not set), a uniform scale, and the screen size sent to the Android host.
struct NimbAdParame {
  int location = 0;
  bool isTimeRefresh = false;
  engine::Ref<engine::Transform> parent;
  float left = -1, top = -1, right = -1, bottom = -1;
  float scale = 1;
  int winSizeWidth = 0, winSizeHeight = 0;

  NimbAdParame();
  NimbAdParame(int location, bool isTimeRefresh);
  NimbAdParame(engine::Transform* parent, float left, float top, float right, float bottom, float scale = 1);

  // "adParame: #location=1  #parent=Canvas #left=0 #top=300 #right=-1 #bottom=-1 #scale=0.8" (log lines).
  std::string ToString() const;
  // The record as the Android host reads it; the parent is never sent (always null).
  nlohmann::json ToJson() const;
};

}  // namespace nimb
