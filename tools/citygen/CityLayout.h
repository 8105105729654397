#pragma once
#include "CityModels.h"

namespace tools::citygen {

// A City level: a grid of blocks with roads between and around them. Children in this order (the path manager
// must come before every path): "PathMgr", "PreviewPoint", "StartPoints", "AIPosMgr" (four quadrant areas),
// "Ground", "Blocks", "Props" (smallest kinds first, so an AI hole's first find is a small one), "Houses",
// "Paths" (pedestrian loops on the pavement around blocks, car loops in the lanes). Throws SourceError when the
// blocks have no room for what the level asks.
ojson LevelTemplate(const CitySource& source, const Level& level, int index);

}  // namespace tools::citygen
