#pragma once
#include <string>

#include "LevelGen.h"

namespace tools::levelgen {

struct Source;

// The finishing stages' templates, their materials and the skin and boss animator controllers, from the
// stages source (the over stage's previews are the level source's obstacle kinds).
Files GenerateStages(const Source& levels, const std::string& stagesText);
bool IsStagePath(const std::string& relativePath);

}  // namespace tools::levelgen
