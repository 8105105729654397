/*
 * Reads the back buffer into a top-down RGBA image and turns such an image into PNG, either as a
 * file or as bytes in memory. Empty frames are legal values throughout: reading with no size
 * returns one, and both PNG functions turn it down before calling the encoder.
 */
#include "render/Screenshot.h"

#include "render/Gl.h"
#include <stb_image_write.h>

#include <cstring>

namespace render {

FrameImage::Pixel FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Four bytes per pixel in row order: x 1, y 2 in an image 4 wide starts at byte (2 * 4 + 1) * 4
  // = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

FrameImage ReadFramebuffer(int width, int height) {
  FrameImage img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(stride * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows must arrive without padding, as the copy below steps by exactly width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads from the bottom row up; images are written top row first.
  img.rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * stride,
                bottomUp.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
  // What was drawn is opaque on screen whatever alpha the blending left behind.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool WritePng(const FrameImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "nothing to write (empty frame)";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

std::string EncodePng(const FrameImage& image) {
  std::string png;
  if (image.width <= 0 || image.height <= 0) return png;
  // The encoder may hand over its output in several pieces, so each is appended.
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // A failure drops any partial bytes, so callers need only test for empty.
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    png.clear();
  return png;
}

}  // namespace render
