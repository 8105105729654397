/*
 * Holds a font's bytes, either checked and stored at once by FromBytes or read from disk on the
 * first bytes() call for fonts made by FromFile. The loaded_ flag tells bytes() whether the read
 * is still to be done. Face counts come from stb_truetype, and a static initialiser registers
 * FromBytes as the loader for three extensions.
 */
#include "engine/resources/Font.h"

#include <stb_truetype.h>

#include <climits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
int CountFaces(const std::string& bytes) {
  // Input outside these sizes counts as zero faces, which FromBytes turns into an exception.
  if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(INT_MAX)) return 0;
  int n = stbtt_GetNumberOfFonts(reinterpret_cast<const unsigned char*>(bytes.data()));
  if (n <= 0) return 0;
  // The first face must at least start inside the file.
  int offset = stbtt_GetFontOffsetForIndex(reinterpret_cast<const unsigned char*>(bytes.data()), 0);
  return offset >= 0 && static_cast<size_t>(offset) < bytes.size() ? n : 0;
}
}  // namespace

std::shared_ptr<Font> Font::FromBytes(std::string bytes) {
  if (CountFaces(bytes) == 0) throw std::runtime_error("not a TrueType font");
  std::shared_ptr<Font> f(new Font());
  f->bytes_ = std::move(bytes);
  f->loaded_ = true;
  return f;
}

std::shared_ptr<Font> Font::FromFile(const std::string& filePath) {
  std::shared_ptr<Font> f(new Font());
  f->filePath_ = filePath;
  std::string_view base = BaseName(filePath);
  // Only the last dot is cut at, so "a/b.c.ttf" is named "b.c"; without a dot, npos keeps the
  // whole base name.
  f->SetName(std::string(base.substr(0, base.rfind('.'))));
  f->SetPath(filePath);
  return f;
}

const std::string& Font::DefaultFilePath() {
  static const std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  return path;
}

std::shared_ptr<Font> Font::Default() {
  static const std::shared_ptr<Font> font = FromFile(DefaultFilePath());
  return font;
}

const std::string& Font::bytes() const {
  if (!loaded_) {
    // Set before the read, so a failed read is not tried or logged again.
    loaded_ = true;
    if (auto data = ReadWholeFile(filePath_)) {
      bytes_ = std::move(*data);
    } else {
      Debug::LogError("Font: cannot read '" + filePath_ + "'");
    }
  }
  return bytes_;
}

int Font::faceCount() const { return CountFaces(bytes()); }

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  for (const char* ext : {".ttf", ".ttc", ".otf"})
    Resources::RegisterLoader(ext, typeid(Font), [](const AssetSource& src) { return Font::FromBytes(src.bytes); });
  return true;
}();
}  // namespace

}  // namespace engine
