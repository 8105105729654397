#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// RGBA8 pixels of the framebuffer being drawn (call before the buffers are swapped), rows top to bottom.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Pixel at x, y counted from the top-left corner; {0,0,0,0} outside.
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  Pixel At(int x, int y) const;
};

FrameImage ReadFramebuffer(int width, int height);
bool WritePng(const FrameImage& image, const std::string& path, std::string& error);
// The image as PNG bytes; empty for an empty frame.
std::string EncodePng(const FrameImage& image);

}  // namespace render
