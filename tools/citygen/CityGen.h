#pragma once
#include <string>

#include "LevelGen.h"

namespace tools::citygen {

using Files = levelgen::Files;

// Every City file the source describes, by path under the assets folder, with its exact contents; the same
// source always gives the same files.
Files Generate(const std::string& sourceText);

// Whether a path under the assets folder belongs to this generator (a checked-in file there that it no longer
// writes is stale).
bool IsGeneratedPath(const std::string& relativePath);

}  // namespace tools::citygen
