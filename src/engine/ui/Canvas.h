#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class CanvasGroup;
class CanvasScaler;
class GraphicRaycaster;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of UI elements (or a nested canvas inside one). A root screen canvas covers the screen:
// its rectangle is the screen size divided by the scale factor, centred on the screen (overlay, in pixels) or
// on a plane planeDistance in front of worldCamera (camera mode; without a camera it behaves as an overlay).
// A world-space canvas is placed like any element. Drawing order: canvases by sortingOrder, then hierarchy;
// a nested canvas draws inside its parent canvas unless it overrides the sorting.
class Canvas : public UIBehaviour {
 public:
  Canvas();

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  Camera* worldCamera() const;
  Ref<Camera> worldCameraRef() const;
  void SetWorldCamera(Ref<Camera> camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  // Used without a CanvasScaler on the root canvas.
  void SetScaleFactor(float s);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // Pixels per canvas unit of the root canvas (from its CanvasScaler when it has an enabled one).
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The render mode that applies (the root canvas's); camera mode without a camera counts as overlay.
  RenderMode effectiveRenderMode() const;
  // The camera pointer positions are seen through: null for overlay canvases.
  Camera* eventCamera() const;
  // Pixel size of what a screen canvas covers: the camera's viewport in camera mode, else the screen.
  Vector2 pixelSize() const;
  // Sorting order that applies to this canvas's draw batch.
  int effectiveSortingOrder() const;
  // True when this canvas draws in a batch of its own (root, or nested with its own sorting).
  bool hasOwnBatch() const { return isRootCanvas() || overrideSorting_; }
  RectTransform* rectTransform() const;

  // An object above this canvas that carries a canvas, a ray caster or canvas groups (the first of each kind).
  struct Ancestor {
    GameObject* object;
    Canvas* canvas;
    GraphicRaycaster* raycaster;
    CanvasGroup* group;
    bool moreGroups;  // more than one group on the object
  };
  // Those objects, nearest first. Found once and kept while no UI component is made or destroyed and the chain
  // of parents stays the same; what they are set to (enabled, alpha, sorting) is read from them each time.
  const std::vector<Ancestor>& ancestors() const;

  // Fits a root screen canvas to the screen (the UI system does it before events and drawing).
  void UpdateScreenPlacement();
  // Places every canvas, re-derives positions after re-parenting and applies layout groups, now.
  static void ForceUpdateCanvases();
  // For the UI pass: true when elements were made or re-parented since it last asked (or the canvas was
  // enabled again), so its tree is placed again.
  bool NeedsTreePlacement();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceOverlay(RectTransform& rt, Vector2 size, float scale);
  void PlaceBeforeCamera(RectTransform& rt, Camera& cam, Vector2 size);

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;

  // The CanvasScaler on this object, found once per UI structure version.
  CanvasScaler* scaler() const;

  uint64_t placedStructure_ = 0, placedReparent_ = 0;
  mutable uint64_t scalerStructure_ = 0;
  mutable CanvasScaler* scaler_ = nullptr;
  mutable uint64_t ancestorsStructure_ = 0;
  mutable std::vector<const Transform*> ancestorChain_;  // parents, nearest first
  mutable std::vector<Ancestor> ancestors_;
};

}  // namespace engine
