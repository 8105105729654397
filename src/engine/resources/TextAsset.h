#pragma once
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

// A text or binary file (".csv", ".txt", ".json", ".bytes").
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string bytes);

  const char* typeName() const override { return "TextAsset"; }
  // UTF-8 text without a leading byte-order mark.
  const std::string& text() const { return text_; }
  // The file as it is.
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::string text_;
};

}  // namespace engine
