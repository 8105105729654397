#pragma once
#include <string>
#include <vector>

namespace mediagen {

// One generated file: its path relative to the output root (the assets folder) and its bytes.
struct OutputFile {
  std::string path;
  std::string bytes;
};

using OutputList = std::vector<OutputFile>;

}  // namespace mediagen
