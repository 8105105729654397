#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// One entry of an ".atlas.json" sidecar (format in Sprite.h).
struct AtlasSpriteDef {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;
};

// Parses an atlas for a texture of the given size; throws std::runtime_error naming the entry when an entry is
// malformed or lies outside the texture.
std::vector<AtlasSpriteDef> ParseSpriteAtlas(const std::string& json, int textureWidth, int textureHeight);

}  // namespace engine
