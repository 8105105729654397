#pragma once
#include <memory>
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

// A TrueType font (".ttf", or a collection ".ttc"). Headless only what the file is is known; the renderer
// rasterises from bytes() (or from filePath() when the font is a file on disk).
class Font final : public Asset {
 public:
  // From file bytes; throws std::runtime_error when they are not a TrueType font or collection.
  static std::shared_ptr<Font> FromBytes(std::string bytes);
  // A font file on disk, read on first use of bytes().
  static std::shared_ptr<Font> FromFile(const std::string& filePath);
  // The system CJK font (WenQuanYi Micro Hei), shared; a missing file is reported once and gives empty bytes.
  static std::shared_ptr<Font> Default();
  static const std::string& DefaultFilePath();

  const char* typeName() const override { return "Font"; }
  // Absolute file on disk; empty for fonts read from resources or pages.
  const std::string& filePath() const { return filePath_; }
  const std::string& bytes() const;
  // Faces in the file (a ".ttc" holds several); 0 when unreadable.
  int faceCount() const;

 private:
  Font() = default;

  std::string filePath_;
  mutable std::string bytes_;
  mutable bool loaded_ = false;
};

}  // namespace engine
