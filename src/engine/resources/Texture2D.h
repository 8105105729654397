#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/Asset.h"

namespace engine {

// An RGBA8 image. Pixel rows run bottom to top (origin bottom-left, like the rest of the engine). A loaded texture
// knows its size from the file header and decodes its pixels on first use, so headless runs that never draw
// never decode. version() changes whenever the pixels do, so a drawing back end knows when to upload again.
class Texture2D final : public Asset {
 public:
  // A texture made in code, transparent black.
  Texture2D(int width, int height);
  // From an encoded image (PNG, or anything stb_image reads); throws std::runtime_error when it is not one.
  static std::shared_ptr<Texture2D> FromEncoded(std::string encoded);
  static void EnsureLoadersRegistered();

  const char* typeName() const override { return "Texture2D"; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t version() const { return version_; }

  // width * height * 4 bytes, rows bottom to top.
  const std::vector<uint8_t>& pixels() const;
  Color GetPixel(int x, int y) const;  // clamped to the edges
  std::vector<Color> GetPixels() const;
  void SetPixel(int x, int y, Color color);  // outside the texture: ignored
  // width * height colours, rows bottom to top; other sizes are ignored.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(std::vector<uint8_t> rgba);
  // Marks the pixels as changed for the drawing back end.
  void Apply();
  // PNG bytes of the current pixels.
  std::string EncodeToPNG() const;

 private:
  Texture2D() = default;
  void Decode() const;
  void Changed() { ++version_; }

  int width_ = 0;
  int height_ = 0;
  uint64_t version_ = 1;
  mutable std::string encoded_;  // kept until the first decode
  mutable std::vector<uint8_t> pixels_;
  mutable bool decoded_ = true;
};

}  // namespace engine
