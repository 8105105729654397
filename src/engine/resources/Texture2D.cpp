/*
 * Holds an RGBA image that starts either as zeroed pixels or as encoded bytes of which only the
 * size has been read. Pixel reads go through pixels(), which decodes on first use; SetPixel and
 * SetPixels decode before writing, while SetPixels32 replaces everything and skips it. A
 * successful write ends in Changed(), which moves the version on. Rows are flipped both on
 * decoding and on encoding, because image files run top to bottom and pixels_ runs bottom to top.
 */
#include "engine/resources/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// stb_image gives rows top to bottom; the engine keeps them bottom to top.
void FlipRows(uint8_t* data, int width, int height) {
  size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(stride);
  // Swaps rows in pairs from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and the
  // middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = data + static_cast<size_t>(y) * stride;
    uint8_t* b = data + static_cast<size_t>(height - 1 - y) * stride;
    std::memcpy(tmp.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, tmp.data(), stride);
  }
}
}  // namespace

// Negative sizes count as zero. The pixel buffer is sized from width_ and height_, so those must
// stay declared before pixels_.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::FromEncoded(std::string encoded) {
  // stb_image takes the length as an int, so a larger size would not survive the casts here and in
  // Decode.
  if (encoded.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("image file too large");
  int w = 0, h = 0, comp = 0;
  // Reads just the image header, so damaged pixel data passes here and shows up in Decode.
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()), static_cast<int>(encoded.size()), &w,
                             &h, &comp) ||
      w <= 0 || h <= 0) {
    throw std::runtime_error("not a readable image");
  }
  std::shared_ptr<Texture2D> tex(new Texture2D());
  tex->width_ = w;
  tex->height_ = h;
  tex->encoded_ = std::move(encoded);
  tex->decoded_ = false;
  return tex;
}

// Const so that the reading methods can call it; it changes only mutable members.
void Texture2D::Decode() const {
  if (decoded_) return;
  // Set before the attempt, so an image that fails is logged once and not tried again on each
  // read.
  decoded_ = true;
  int w = 0, h = 0, comp = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded_.data()),
                                        static_cast<int>(encoded_.size()), &w, &h, &comp, 4);
  size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // The copy below takes a byte count based on the stored size, so an image decoded at another
  // size must not reach it.
  if (!data || w != width_ || h != height_) {
    Debug::LogError("Texture2D '" + path() + "': pixel data cannot be decoded (" +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    // A failed decode still leaves a buffer of the expected size, transparent black, so indexing
    // by width and height stays within it.
    pixels_.assign(bytes, 0);
  } else {
    FlipRows(data, w, h);
    pixels_.assign(data, data + bytes);
  }
  if (data) stbi_image_free(data);
  // Swapping with an empty string releases the memory, which clear() need not do.
  std::string().swap(encoded_);
}

const std::vector<uint8_t>& Texture2D::pixels() const {
  Decode();
  return pixels_;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Must come before the clamps: with a zero size their upper bound would be -1, below the lower
  // one.
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Four bytes per pixel: in a texture 4 wide, pixel (2, 1) starts at (1 * 4 + 2) * 4 = 24.
  const uint8_t* p = pixels().data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::vector<Color> Texture2D::GetPixels() const {
  const auto& px = pixels();
  std::vector<Color> out(px.size() / 4);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = Color::FromBytes(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]);
  return out;
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Without this, the first later read would decode the file over the new pixel.
  Decode();
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  Changed();
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // A wrong count is logged and leaves both pixels and version as they were.
  if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    Debug::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                    std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return;
  }
  Decode();
  for (size_t i = 0; i < colors.size(); ++i) {
    pixels_[i * 4] = ToByte(colors[i].r);
    pixels_[i * 4 + 1] = ToByte(colors[i].g);
    pixels_[i * 4 + 2] = ToByte(colors[i].b);
    pixels_[i * 4 + 3] = ToByte(colors[i].a);
  }
  Changed();
}

void Texture2D::SetPixels32(std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(rgba.size()) + " bytes for a " +
                    std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return;
  }
  // Every pixel is replaced, so the encoded image is dropped without being decoded. Leaving
  // decoded_ false would let the next read overwrite the new data.
  decoded_ = true;
  std::string().swap(encoded_);
  pixels_ = std::move(rgba);
  Changed();
}

// The setters have already written the pixels; this only moves the version on.
void Texture2D::Apply() { Changed(); }

std::string Texture2D::EncodeToPNG() const {
  if (width_ == 0 || height_ == 0) return {};
  // A copy, so that flipping the rows for the file leaves the texture's own pixels alone.
  std::vector<uint8_t> rows = pixels();
  FlipRows(rows.data(), width_, height_);
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, width_, height_, 4, rows.data(), width_ * 4);
  return out;
}

void Texture2D::EnsureLoadersRegistered() {
  // Runs its body once, however many initialisers call it. Both this file and Sprite.cpp do, so
  // the texture loader precedes the sprite loader for ".png" whichever file is initialised first.
  static const bool once = [] {
    Resources::RegisterLoader(".png", typeid(Texture2D),
                              [](const AssetSource& src) { return FromEncoded(src.bytes); });
    return true;
  }();
  (void)once;
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  Texture2D::EnsureLoadersRegistered();
  return true;
}();
}  // namespace

}  // namespace engine
