#pragma once
#include <string>
#include <vector>

#include "Output.h"

namespace mediagen {

// Every file the sources in sourceDir describe ("*.sprites.json" and "*.sounds.json", in name order), sorted by
// path. Throws MediagenError naming the source and the entry on a fault; two entries writing one path is one.
OutputList GenerateAll(const std::string& sourceDir);

// Writes the files under outDir, creating folders; throws MediagenError when a file cannot be written.
void WriteAll(const OutputList& files, const std::string& outDir);

// Paths (relative to outDir) whose bytes on disk differ from the generated ones, or that are missing.
std::vector<std::string> Differences(const OutputList& files, const std::string& outDir);

}  // namespace mediagen
