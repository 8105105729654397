/*
 * Fits root screen canvases to the screen or to a camera's view, and works out which scale, mode,
 * camera and sorting order apply to nested ones. Most of these answers go through rootCanvas,
 * which walks a kept list of ancestors that is rebuilt when the UI structure version or the chain
 * of parents changes. The setters that affect placement, and OnEnable, call UpdateScreenPlacement,
 * which derives the canvas size from pixelSize and scaleFactor and then writes the pose.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
// Close enough to leave alone: rewriting a pose that only differs by rounding would bump versions every frame.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fabs(a)); }
bool Same(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Same(Quaternion a, Quaternion b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w); }

// Writes the world pose and a uniform world scale only when they differ, so an unchanged screen bumps nothing.
void SetWorldPose(Transform& t, Vector3 pos, Quaternion rot, float scale) {
  // The local scale is the wanted world scale divided by the parent's: 0.5 under a parent scaled
  // by 2 gives 0.25. An axis where the parent's scale is 0 takes the wanted scale itself, which
  // avoids dividing by zero.
  Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
  Vector3 ls{parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale,
             parentScale.z != 0 ? scale / parentScale.z : scale};
  if (!Same(t.localScale(), ls)) t.SetLocalScale(ls);
  if (!Same(t.rotation(), rot)) t.SetRotation(rot);
  if (!Same(t.position(), pos)) t.SetPosition(pos);
}
}  // namespace

Canvas::Canvas() : UIBehaviour(kCanvas) { DisableFrameHooks(); }

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
Ref<Camera> Canvas::worldCameraRef() const { return worldCamera_; }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateScreenPlacement();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
  worldCamera_ = camera;
  UpdateScreenPlacement();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  UpdateScreenPlacement();
}

void Canvas::SetScaleFactor(float s) {
  // Zero, negative and NaN values all fail the comparison and become 1, so the stored factor can
  // be divided by.
  scaleFactor_ = s > 0.0f ? s : 1.0f;
  UpdateScreenPlacement();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

// The returned reference is to the kept list, which a later call may refill, so do not hold it
// across re-parenting or the creation of UI components.
const std::vector<Canvas::Ancestor>& Canvas::ancestors() const {
  // The chain of parents is compared pointer by pointer: cheaper than looking for components on each of them.
  const Transform* t = transform()->parent();
  size_t n = 0;
  bool same = ancestorsStructure_ == UIBehaviour::structureVersion();
  for (; same && t; t = t->parent(), ++n) same = n < ancestorChain_.size() && ancestorChain_[n] == t;
  // The length test catches a chain that became shorter: kept parents A, B, C against the present
  // A, B match at every step but end with n at 2, not 3.
  if (same && n == ancestorChain_.size()) return ancestors_;

  ancestorChain_.clear();
  ancestors_.clear();
  UiNodeCache& cache = UiSystem::Get().nodeCache();
  for (t = transform()->parent(); t; t = t->parent()) {
    // Every parent is recorded, even one without UI parts, because the check above compares the
    // whole chain.
    ancestorChain_.push_back(t);
    const UiNodeInfo& info = cache.Get(t->gameObject());
    if (info.canvas || info.raycaster || info.group)
      ancestors_.push_back({t->gameObject(), info.canvas, info.raycaster, info.group, info.moreGroups});
  }
  ancestorsStructure_ = UIBehaviour::structureVersion();
  return ancestors_;
}

bool Canvas::isRootCanvas() const {
  // Disabled canvases do not count, so a canvas below only disabled ones is a root. The enabled
  // state is read on each call and needs no rebuild of the list.
  for (const Ancestor& a : ancestors())
    if (a.canvas && a.canvas->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // There is no early exit: the list runs nearest first, so the last match is the farthest enabled
  // canvas.
  for (const Ancestor& a : ancestors())
    if (a.canvas && a.canvas->enabled()) root = a.canvas;
  return const_cast<Canvas*>(root);
}

CanvasScaler* Canvas::scaler() const {
  // A null result is kept too, so a canvas without a scaler does not search again until the
  // structure changes.
  if (scalerStructure_ != UIBehaviour::structureVersion()) {
    scaler_ = GetComponent<CanvasScaler>();
    scalerStructure_ = UIBehaviour::structureVersion();
  }
  return scaler_;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // A world-space root ignores its scaler and uses the stored factor.
  if (root->renderMode_ != RenderMode::WorldSpace) {
    if (auto* scaler = root->scaler(); scaler && scaler->enabled())
      return scaler->ComputeScaleFactor(root->pixelSize());
  }
  return root->scaleFactor_;
}

RenderMode Canvas::effectiveRenderMode() const {
  const Canvas* root = rootCanvas();
  // The stored mode is left alone, so camera mode applies again as soon as the root has a camera.
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera()) return RenderMode::ScreenSpaceOverlay;
  return root->renderMode_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (effectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::pixelSize() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera && root->worldCamera()) {
    Rect r = root->worldCamera()->pixelRect();
    return {r.width, r.height};
  }
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int Canvas::effectiveSortingOrder() const {
  // The nearest enabled canvas that overrides the sorting, else the root (the farthest enabled one).
  const Canvas* last = enabled() ? this : nullptr;
  if (last && overrideSorting_) return sortingOrder_;
  // The nearest override wins: with a parent overriding at 5 and a root at 0, a nested canvas
  // without its own override gets 5.
  for (const Ancestor& a : ancestors()) {
    if (!a.canvas || !a.canvas->enabled()) continue;
    if (a.canvas->overrideSorting_) return a.canvas->sortingOrder_;
    last = a.canvas;
  }
  // Its own order is the fallback when neither this canvas nor any above it is enabled.
  return last ? last->sortingOrder_ : sortingOrder_;
}

void Canvas::UpdateScreenPlacement() {
  // The mode first: the root test walks the chain of parents (to check its kept list of ancestors).
  if (!gameObject() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float scale = scaleFactor();
  // Written as a negated test so that NaN is replaced as well as zero and negative values.
  if (!(scale > 0.0f)) scale = 1.0f;
  // Pixels become canvas units: 1920 x 1080 at scale 2 gives 960 x 540.
  Vector2 size = pixelSize() / scale;
  Vector2 anchor{0.0f, 0.0f}, pivot{0.5f, 0.5f};
  if (rt->anchorMin() != anchor || rt->anchorMax() != anchor || rt->pivot() != pivot || rt->sizeDelta() != size)
    rt->SetLayout(anchor, anchor, pivot, rt->anchoredPosition(), size);
  Camera* cam = worldCamera();
  if (renderMode_ == RenderMode::ScreenSpaceCamera && cam)
    PlaceBeforeCamera(*rt, *cam, size);
  else
    PlaceOverlay(*rt, size, scale);
}

void Canvas::PlaceOverlay(RectTransform& rt, Vector2 size, float scale) {
  // Multiplying by the scale returns to pixels. With the pivot in the middle, 960 x 540 units at
  // scale 2 are centred on (960, 540), which puts one corner at the origin.
  Vector3 centre{size.x * scale * 0.5f, size.y * scale * 0.5f, 0.0f};
  SetWorldPose(rt, centre, Quaternion::identity(), scale);
}

void Canvas::PlaceBeforeCamera(RectTransform& rt, Camera& cam, Vector2 size) {
  float d = planeDistance_;
  // The height seen at the plane's distance. A perspective camera with a field of view of 90 and a
  // distance of 100 sees 2 * 100 * tan(45°) = 200; an orthographic height does not depend on the
  // distance.
  float frustumHeight = cam.orthographic ? 2.0f * cam.orthographicSize
                                          : 2.0f * d * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Makes the canvas fill that height: 200 world units over 1000 canvas units give a scale of 0.2.
  // A canvas without height takes 1 and avoids the division.
  float worldScale = size.y > 0.0f ? frustumHeight / size.y : 1.0f;
  Transform* camT = cam.transform();
  if (camT->IsChildOf(&rt)) {
    // A camera inside its own canvas would move with it: keep the canvas and bring the camera in front of it.
    SetWorldPose(rt, rt.position(), rt.rotation(), worldScale);
    // Computed after the canvas is written, since scaling the canvas can also move a camera inside
    // it.
    Vector3 camPos = rt.position() - rt.forward() * d;
    if (!Same(camT->position(), camPos)) camT->SetPosition(camPos);
    if (!Same(camT->rotation(), rt.rotation())) camT->SetRotation(rt.rotation());
    return;
  }
  SetWorldPose(rt, camT->position() + camT->forward() * d, camT->rotation(), worldScale);
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateCanvases(); }

// Asking consumes the change: the versions are stored at once and the next call returns false, so
// a caller that gets true must place the tree.
bool Canvas::NeedsTreePlacement() {
  uint64_t structure = UIBehaviour::structureVersion(), reparent = RectTransform::reparentVersion();
  if (structure == placedStructure_ && reparent == placedReparent_) return false;
  placedStructure_ = structure;
  placedReparent_ = reparent;
  return true;
}

void Canvas::OnEnable() {
  // Forgets the versions seen before, so that NeedsTreePlacement compares afresh after enabling.
  placedStructure_ = placedReparent_ = 0;
  UiSystem::Get().AddCanvas(this);
  UpdateScreenPlacement();
}

void Canvas::OnDisable() {
  // Uses Find because leaving should not need a UI system; when there is none, nothing has to be
  // removed.
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

// Registered with setters and not as plain fields, so that a value written by name also gets the
// setter's checks and placement.
MAW_COMPONENT(Canvas) {
  c.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
      .Property("worldCamera", &Canvas::worldCameraRef, &Canvas::SetWorldCamera)
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit);
}

}  // namespace engine
