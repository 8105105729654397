#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

// PNG bytes of an RGBA8 image whose rows run top to bottom, packed by zlib at its best level, so flat artwork
// stays a few kilobytes. Same pixels, same bytes.
std::string EncodePng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace mediagen
