/*
 * Keeps a file's raw bytes beside its text, and registers one loader for several plain extensions.
 */
#include "engine/resources/TextAsset.h"

#include "engine/resources/Resources.h"

namespace engine {

TextAsset::TextAsset(std::string bytes) : bytes_(std::move(bytes)) {
  // Only the text loses the mark: a file of just these three bytes has empty text, while bytes_
  // keeps all three.
  bool bom = bytes_.size() >= 3 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0;
  text_ = bom ? bytes_.substr(3) : bytes_;
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  for (const char* ext : {".csv", ".txt", ".json", ".bytes"}) {
    Resources::RegisterLoader(ext, typeid(TextAsset),
                              [](const AssetSource& src) { return std::make_shared<TextAsset>(src.bytes); });
  }
  return true;
}();
}  // namespace

}  // namespace engine
