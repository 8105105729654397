#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "Raster.h"

namespace mediagen {

// What every layer of a sprite source can refer to.
struct SpriteContext {
  nlohmann::json fonts = nlohmann::json::object();
  nlohmann::json colors = nlohmann::json::object();
  nlohmann::json templates = nlohmann::json::object();
  int levels = 256;  // colour steps per channel in the written pictures
};

// "#RGB", "#RRGGBB", "#RRGGBBAA" or "$name" (a colour of the source), each optionally followed by "@alpha".
Rgba ParseColor(const nlohmann::json& j, const nlohmann::json& colors, const std::string& where);
Paint ParsePaint(const nlohmann::json& j, const nlohmann::json& colors, const std::string& where);

// Draws a list of layers (format in SpriteSource.h) into a picture.
class LayerPainter {
 public:
  LayerPainter(const SpriteContext& ctx, Raster& target, Vec2 defaultPivot)
      : ctx_(ctx), target_(target), pivot_(defaultPivot) {}
  void Draw(const nlohmann::json& layers, const Affine& xf, const std::string& where, int depth = 0);

 private:
  void DrawLayer(const nlohmann::json& layer, const Affine& parent, const std::string& where, int depth);
  void DrawOnce(const nlohmann::json& layer, const Affine& xf, const std::string& where, int depth);
  void DrawGeometry(const nlohmann::json& layer, const std::string& shape, const Affine& xf, const std::string& where);
  void DrawText(const nlohmann::json& layer, const Affine& xf, const std::string& where);
  Affine LocalTransform(const nlohmann::json& layer, const std::string& where) const;

  const SpriteContext& ctx_;
  Raster& target_;
  Vec2 pivot_;
};

}  // namespace mediagen
