#pragma once
#include "classic/ObstaclesBase.h"

namespace classic {

// The obstacle component the layouts carry and the hole looks up (adds nothing to its base).
class ObstaclesCtrl : public ObstaclesBase {};

}  // namespace classic
