#pragma once
#include <string>

namespace classic {

// A fire request of the boss stage ("clickUIFire" payload): the item kind to shoot and that kind's template
// path (carried along; listeners go by the kind).
struct FireInfo {
  int EatArrIndex = 0;
  std::string ObstacleName;

  FireInfo() = default;
  FireInfo(int eatArrIndex, std::string obstacleName) : EatArrIndex(eatArrIndex), ObstacleName(std::move(obstacleName)) {}
};

}  // namespace classic
