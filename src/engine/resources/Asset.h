#pragma once
#include <memory>
#include <string>

namespace engine {

// What a loader is given (defined in Resources.h); declared here so asset headers can name it cheaply.
struct AssetSource;

// Base of every loaded asset (texts, templates, textures, sprites, clips, fonts, materials, controllers...).
// Assets are shared: whoever holds the pointer keeps the asset alive.
class Asset : public std::enable_shared_from_this<Asset> {
 public:
  virtual ~Asset() = default;

  // File name without extension ("HoleLevel" for Excels/HoleLevel.csv), or the sub-asset's own name.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Where it came from: the resource path without extension ("Excels/HoleLevel"), or "<page>:<asset>" for an
  // asset of a page. Empty for assets made in code.
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Short type name for logs and tree dumps ("TextAsset", "Texture2D", ...).
  virtual const char* typeName() const = 0;

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
