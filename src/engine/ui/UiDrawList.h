#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Camera;
class Graphic;

// One element to draw. Its mesh comes from graphic->BuildMesh (rebuild when graphic->version() changes),
// placed by graphic->transform()->localToWorldMatrix(); texts draw graphic's Text::layout() instead.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  // Multiply the mesh colours by this: the graphic's canvas colour times the alpha of its canvas groups.
  Color tint = Color::white();
  // Inside one or more masks: draw only inside clipRect, the intersection of their rectangles in the local
  // units of the batch's canvas (an axis-aligned box there).
  bool clipped = false;
  Rect clipRect;
};

// The elements of one canvas (a root canvas, or a nested one with its own sorting), back to front. Batches
// come in drawing order: camera and world canvases first (each with its camera, by camera depth, then sorting
// order and hierarchy), then overlay canvases by sorting order and hierarchy, drawn over everything.
struct UiDrawBatch {
  Canvas* canvas = nullptr;
  RenderMode mode = RenderMode::ScreenSpaceOverlay;  // camera mode without a camera reads as overlay
  Camera* camera = nullptr;                          // null for overlay
  int sortingOrder = 0;
  std::vector<UiDrawItem> items;
};

}  // namespace engine
