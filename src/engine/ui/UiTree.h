#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class Mask;
class RectMask2D;
class RectTransform;

// The UI components of one object, found once and kept until a UI component or rectangle is made or destroyed
// anywhere (see UIBehaviour::structureVersion).
struct UiNodeInfo {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  CanvasGroup* group = nullptr;
  bool moreGroups = false;
  bool layout = false;  // has layout controllers
  LayoutElement* layoutElement = nullptr;
};

class UiNodeCache {
 public:
  const UiNodeInfo& Get(const GameObject* go);

 private:
  std::unordered_map<const GameObject*, UiNodeInfo> map_;
  uint64_t version_ = 0;
};

// The flattened content of one draw batch: graphics in drawing order with what their ancestors impose.
struct UiBatchContent {
  struct Clip {
    RectTransform* rect;
    Rect area;   // its rectangle, in its local units
    int parent;  // -1 at the top
  };
  struct Node {
    Graphic* graphic;
    Rect area;            // the graphic's rectangle, in its local units
    float alpha;          // product of canvas group alphas
    bool blocksRaycasts;  // canvas groups allow ray casts
    bool raycastable;     // some canvas above has a GraphicRaycaster
    bool ignoreReversed;
    bool hidden;  // a Mask's graphic that is not shown
    int clip;     // innermost clip, -1 for none
  };
  Canvas* canvas = nullptr;
  std::vector<Node> nodes;
  std::vector<Clip> clips;
};

// Canvases that start a draw batch, in drawing order: by tier (camera-drawn, then overlay), camera depth,
// sorting order, then hierarchy order. Keeps its buffers from one call to the next.
class BatchOrder {
 public:
  const std::vector<Canvas*>& Sort(const std::vector<Canvas*>& canvases);

 private:
  struct Key {
    Canvas* canvas;
    int tier;  // 0: drawn by a camera, 1: overlay
    float cameraDepth;
    int sortingOrder;
    size_t pathBegin, pathEnd;  // sibling indices from the scene down, in paths_
    size_t listed;              // position in the list given
  };
  std::vector<Key> keys_;
  std::vector<int> paths_;
  std::vector<Canvas*> sorted_;
};
// Walks a batch canvas's tree depth-first in sibling order.
void CollectBatch(Canvas* canvas, UiNodeCache& cache, UiBatchContent& out);
// The pointer's ray through the last event camera asked for: batches seen through the same camera share it.
struct CameraRay {
  const Camera* camera = nullptr;
  Vector3 origin, direction;
};
// Elements of one batch under the screen point, topmost first (depth is the drawing position in the batch).
// `ray` carries the camera ray from one batch to the next of the same ray cast.
void RaycastBatch(const UiBatchContent& batch, Vector2 screenPoint, std::vector<RaycastResult>& out, CameraRay& ray);
UiDrawBatch MakeDrawBatch(const UiBatchContent& batch);

}  // namespace engine
