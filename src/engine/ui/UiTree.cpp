/*
 * Flattens a canvas and the objects below it into a list of graphics and clips, from which both
 * drawing and pointer hits are worked out. BatchOrder sorts the canvases that have a batch of
 * their own; CollectBatch walks one of them depth first, and RaycastBatch or MakeDrawBatch reads
 * the result. Nodes lie back to front, parents before their children. UiNodeCache spares the walk
 * from searching an object's components again until the structure version changes.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// Sibling indices from the scene down to the object, the active scene first, appended to out.
void AppendHierarchyPath(const GameObject* go, std::vector<int>& out) {
  // Paths of several objects share out, so only the part from here on is reversed. A child at
  // index 2 under a root at index 5 of the active scene is gathered as 2, 5, 0 and turned into 0,
  // 5, 2.
  size_t begin = out.size();
  const Transform* t = go->transform();
  for (; t->parent(); t = t->parent()) out.push_back(t->GetSiblingIndex());
  out.push_back(t->GetSiblingIndex());
  out.push_back(t->gameObject()->scene() == &Engine::current().world().activeScene() ? 0 : 1);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

// Passed by value, so what an object changes reaches its descendants but not its siblings. clip is
// an index into the batch's clips, -1 for none. Nothing can be hit until an enabled ray caster on
// a canvas sets raycastable.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool raycastable = false;
  bool ignoreReversed = true;
  int clip = -1;
};

class Walker {
 public:
  Walker(UiNodeCache& cache, UiBatchContent& out) : cache_(cache), out_(out) {}

  void Visit(GameObject* go, WalkState st, const Rect* parentArea) {
    if (!go->activeInHierarchy()) return;
    const UiNodeInfo& info = cache_.Get(go);
    bool batchRoot = parentArea == nullptr;
    if (info.group && info.group->enabled()) ApplyGroup(*info.group, st);
    if (info.moreGroups) {
      for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
        if (g != info.group && g->enabled()) ApplyGroup(*g, st);
    }
    if (Canvas* canvas = info.canvas) {
      // Both returns leave out the children too, not just this object.
      if (!canvas->enabled()) return;                       // a disabled canvas shows nothing
      if (!batchRoot && canvas->overrideSorting()) return;  // drawn in a batch of its own
      if (info.raycaster && info.raycaster->enabled()) {
        st.raycastable = true;
        st.ignoreReversed = info.raycaster->ignoreReversedGraphics();
      }
    }
    Rect area;
    if (info.rect) area = batchRoot ? info.rect->rect() : info.rect->RectInParent(*parentArea);
    Graphic* graphic = info.graphic;
    bool masks = info.mask && info.mask->enabled() && graphic;
    // The node is added before the object's own clip, so a mask's graphic is cut by outer masks
    // only. With showMaskGraphic off it is still added, marked hidden, and can take hits though it
    // isn't drawn.
    if (graphic && graphic->enabled()) {
      out_.nodes.push_back({graphic, area, st.alpha, st.blocks, st.raycastable, st.ignoreReversed,
                            masks && !info.mask->showMaskGraphic(), st.clip});
    }
    if ((masks || (info.rectMask && info.rectMask->enabled())) && info.rect) {
      // A clip is added after the one it names as parent, an order that MakeDrawBatch relies on.
      out_.clips.push_back({info.rect, area, st.clip});
      st.clip = static_cast<int>(out_.clips.size()) - 1;
    }
    for (Transform* child : go->transform()->children()) Visit(child->gameObject(), st, &area);
  }

 private:
  static void ApplyGroup(const CanvasGroup& g, WalkState& st) {
    // A group of alpha 0.5 under a running 0.5 gives 0.25; with ignoreParentGroups it gives 0.5,
    // and its own blocking alone counts.
    if (g.ignoreParentGroups()) {
      st.alpha = g.alpha();
      st.blocks = g.blocksRaycasts();
    } else {
      st.alpha *= g.alpha();
      st.blocks = st.blocks && g.blocksRaycasts();
    }
  }

  UiNodeCache& cache_;
  UiBatchContent& out_;
};

// The pointer's line of sight: through the camera, or straight along +Z through the pixel for overlays.
struct Sight {
  Vector3 origin, dir;
  bool camera;
};

// Whether the line of sight meets the rectangle's plane inside its local area. Solved on the local axes of the
// element's matrix (no matrix inverse per element).
bool AreaContains(const RectTransform* rt, const Rect& area, const Sight& s, Vector3* worldOut) {
  const Matrix4x4& m = rt->localToWorldMatrix();
  Vector3 o = m.GetPosition();
  // The element's local axes in world space, with their scale, so the coordinates solved below
  // come out in the local units that area uses.
  Vector3 x{m.m[0], m.m[1], m.m[2]}, y{m.m[4], m.m[5], m.m[6]};
  Vector3 n = Vector3::Cross(x, y);
  float denom = Vector3::Dot(s.dir, n);
  // The bound grows with n, and so with the element's scale. An axis scaled to zero makes both
  // sides zero and is turned away here, before the division.
  if (std::fabs(denom) <= 1e-6f * n.magnitude()) return false;  // seen edge-on
  float t = Vector3::Dot(o - s.origin, n) / denom;
  if (s.camera && t < 0.0f) return false;  // behind the camera
  Vector3 world = s.origin + s.dir * t;
  Vector3 d = world - o;
  float xx = Vector3::Dot(x, x), xy = Vector3::Dot(x, y), yy = Vector3::Dot(y, y);
  // Writes d as a*x + b*y, which also works when the axes aren't perpendicular. With x = (2,0,0),
  // y = (0,2,0) and d = (6,4,0), det is 16, dx 12 and dy 8, giving local (48/16, 32/16) = (3, 2).
  float det = xx * yy - xy * xy;
  if (det <= 0.0f) return false;
  float dx = Vector3::Dot(d, x), dy = Vector3::Dot(d, y);
  Vector2 local{(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
  if (worldOut) *worldOut = world;
  return area.Contains(local);
}

// What the objects above a batch root impose on it (nested batches inherit it): the alpha and ray-cast blocking
// of their enabled canvas groups, up to one that ignores its parents, and the nearest enabled ray caster on a
// canvas object.
WalkState StateAbove(const Canvas& canvas) {
  WalkState st;
  bool groupsDone = false, raycasterFound = false;
  auto apply = [&](const CanvasGroup& g) {
    st.alpha *= g.alpha();
    st.blocks = st.blocks && g.blocksRaycasts();
    // The walk goes upward, so a group that ignores its parents still adds its own alpha before it
    // ends the search: 0.5 on such a group below one of 0.2 gives 0.5, not 0.1.
    groupsDone = g.ignoreParentGroups();
  };
  for (const Canvas::Ancestor& a : canvas.ancestors()) {
    if (!groupsDone && a.moreGroups) {
      for (CanvasGroup* g : a.object->GetComponents<CanvasGroup>())
        if (!groupsDone && g->enabled()) apply(*g);
    } else if (!groupsDone && a.group && a.group->enabled()) {
      apply(*a.group);
    }
    if (!raycasterFound && a.raycaster && a.raycaster->enabled() && a.canvas) {
      raycasterFound = st.raycastable = true;
      st.ignoreReversed = a.raycaster->ignoreReversedGraphics();
    }
  }
  return st;
}

}  // namespace

const std::vector<Canvas*>& BatchOrder::Sort(const std::vector<Canvas*>& canvases) {
  keys_.clear();
  paths_.clear();
  for (Canvas* c : canvases) {
    if (!c->isActiveAndEnabled() || !c->hasOwnBatch()) continue;
    Camera* cam = c->eventCamera();
    bool overlay = c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    size_t begin = paths_.size();
    AppendHierarchyPath(c->gameObject(), paths_);
    // Overlays get tier 1 and so come last. The path is kept as offsets into paths_, since
    // iterators would break when a later path makes it grow.
    keys_.push_back({c, overlay ? 1 : 0, cam ? cam->depth : 0.0f, c->effectiveSortingOrder(), begin, paths_.size(),
                     keys_.size()});
  }
  auto less = [this](const Key& a, const Key& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    auto at = [this](size_t i) { return paths_.begin() + static_cast<std::ptrdiff_t>(i); };
    // A path that is the start of another sorts first, so with {0, 2} and {0, 2, 1} the outer
    // canvas is drawn before the nested one.
    if (std::lexicographical_compare(at(a.pathBegin), at(a.pathEnd), at(b.pathBegin), at(b.pathEnd))) return true;
    if (std::lexicographical_compare(at(b.pathBegin), at(b.pathEnd), at(a.pathBegin), at(a.pathEnd))) return false;
    return a.listed < b.listed;  // canvases on one object: in the order they were listed
  };
  // The keys are all different, so a plain sort is as stable as a stable one (and needs no buffer).
  std::sort(keys_.begin(), keys_.end(), less);
  sorted_.clear();
  for (const Key& k : keys_) sorted_.push_back(k.canvas);
  return sorted_;
}

const UiNodeInfo& UiNodeCache::Get(const GameObject* go) {
  // Entries hold bare pointers, so a change of version drops them all. Don't keep the returned
  // reference past such a change.
  if (version_ != UIBehaviour::structureVersion()) {
    map_.clear();
    version_ = UIBehaviour::structureVersion();
  }
  auto [it, added] = map_.try_emplace(go);
  if (!added) return it->second;
  UiNodeInfo& info = it->second;
  info.rect = RectTransform::Of(go->transform());
  for (Component* c : go->components()) {
    auto* ub = dynamic_cast<UIBehaviour*>(c);
    if (!ub) continue;
    // The kind flag vouches for the static_cast, so a class must pass only the kind of a class it
    // derives from. The first component of a kind wins.
    switch (ub->uiKind()) {
      case UIBehaviour::kGraphic:
        if (!info.graphic) info.graphic = static_cast<Graphic*>(ub);
        break;
      case UIBehaviour::kCanvas:
        if (!info.canvas) info.canvas = static_cast<Canvas*>(ub);
        break;
      case UIBehaviour::kMask:
        if (!info.mask) info.mask = static_cast<Mask*>(ub);
        break;
      case UIBehaviour::kRectMask:
        if (!info.rectMask) info.rectMask = static_cast<RectMask2D*>(ub);
        break;
      case UIBehaviour::kRaycaster:
        if (!info.raycaster) info.raycaster = static_cast<GraphicRaycaster*>(ub);
        break;
      case UIBehaviour::kLayout: info.layout = true; break;
      case UIBehaviour::kLayoutElement:
        if (!info.layoutElement) info.layoutElement = static_cast<LayoutElement*>(ub);
        break;
      case UIBehaviour::kCanvasGroup:
        if (info.group)
          info.moreGroups = true;
        else
          info.group = static_cast<CanvasGroup*>(ub);
        break;
      default: break;
    }
  }
  return info;
}

void CollectBatch(Canvas* canvas, UiNodeCache& cache, UiBatchContent& out) {
  out.canvas = canvas;
  out.nodes.clear();
  out.clips.clear();
  Walker(cache, out).Visit(canvas->gameObject(), StateAbove(*canvas), nullptr);
}

void RaycastBatch(const UiBatchContent& batch, Vector2 sp, std::vector<RaycastResult>& out, CameraRay& cameraRay) {
  if (batch.nodes.empty()) return;
  Camera* cam = batch.canvas->eventCamera();
  if (cam && !cam->pixelRect().Contains(sp)) return;
  Vector3 camPos = cam ? cam->transform()->position() : Vector3::zero();
  Vector3 viewDir = cam ? cam->transform()->forward() : Vector3::forward();
  Sight sight{{sp.x, sp.y, 0.0f}, Vector3::forward(), cam != nullptr};
  if (cam) {
    // The ray is kept across batches of one camera. It is matched by camera only, so a new screen
    // point needs a fresh CameraRay from the caller.
    if (cameraRay.camera != cam) {
      Ray ray = cam->ScreenPointToRay({sp.x, sp.y, 0.0f});
      cameraRay = {cam, ray.origin, ray.direction};
    }
    sight.origin = cameraRay.origin;
    sight.dir = cameraRay.direction;
  }
  // -1 is not worked out yet, 0 outside, 1 inside.
  std::vector<signed char> clipHit(batch.clips.size(), -1);
  auto clipContains = [&](int clip) {
    // Every clip on the chain must hold the point; answers are kept per clip.
    std::vector<int> chain;
    for (int c = clip; c >= 0 && clipHit[static_cast<size_t>(c)] < 0; c = batch.clips[static_cast<size_t>(c)].parent)
      chain.push_back(c);
    // The chain runs from inner to outer and is settled backwards, so a parent's answer is there
    // when its child needs it: asking for clip 2 inside 1 inside 0 gathers 2, 1, 0 and settles 0,
    // 1, 2.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const UiBatchContent::Clip& c = batch.clips[static_cast<size_t>(*it)];
      bool parentOk = c.parent < 0 || clipHit[static_cast<size_t>(c.parent)] == 1;
      clipHit[static_cast<size_t>(*it)] = parentOk && AreaContains(c.rect, c.area, sight, nullptr) ? 1 : 0;
    }
    return clip < 0 || clipHit[static_cast<size_t>(clip)] == 1;
  };
  // out may already hold hits of other batches. Only those added from here on are reversed at the
  // end, which puts the front ones first.
  size_t first = out.size();
  for (size_t i = 0; i < batch.nodes.size(); ++i) {
    const UiBatchContent::Node& n = batch.nodes[i];
    Graphic* g = n.graphic;
    if (!n.raycastable || !n.blocksRaycasts || !g->raycastTarget()) continue;
    RectTransform* rt = g->rectTransform();
    Vector3 world;
    if (!rt || !AreaContains(rt, n.area, sight, &world)) continue;
    if (n.ignoreReversed && Vector3::Dot(viewDir, rt->forward()) <= 0.0f) continue;
    if (!clipContains(n.clip) || !g->IsRaycastLocationValid(sp, cam)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.canvas = batch.canvas;
    r.eventCamera = cam;
    r.screenPosition = sp;
    r.worldPosition = world;
    // Measured along the view direction, not along the ray, so a plane facing the camera is
    // equally far wherever it is hit.
    r.distance = cam ? Vector3::Dot(world - camPos, viewDir) : 0.0f;
    r.sortingOrder = batch.canvas->effectiveSortingOrder();
    r.depth = static_cast<int>(i);
    out.push_back(std::move(r));
  }
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

UiDrawBatch MakeDrawBatch(const UiBatchContent& batch) {
  UiDrawBatch b;
  b.canvas = batch.canvas;
  b.mode = batch.canvas->effectiveRenderMode();
  b.camera = batch.canvas->eventCamera();
  b.sortingOrder = batch.canvas->effectiveSortingOrder();
  const Transform* canvasT = batch.canvas->transform();
  std::vector<Rect> clipRects(batch.clips.size());
  for (size_t i = 0; i < batch.clips.size(); ++i) {
    // Clips come after their parents, so the parent's rectangle is ready.
    const UiBatchContent::Clip& c = batch.clips[i];
    // Starts inside out, so the first corner sets both bounds. A mask turned within the canvas
    // gets the box around its corners.
    Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (Vector3 w : c.rect->worldCorners()) {
      Vector3 p = canvasT->InverseTransformPoint(w);
      mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
      mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
    }
    if (c.parent >= 0) {
      const Rect& pr = clipRects[static_cast<size_t>(c.parent)];
      mn = {std::fmax(mn.x, pr.x), std::fmax(mn.y, pr.y)};
      mx = {std::fmin(mx.x, pr.xMax()), std::fmin(mx.y, pr.yMax())};
    }
    // Bounds that don't overlap give an empty rectangle, not a negative size: a parent over x 0 to
    // 100 cuts a clip from 80 to 150 down to width 20, and one from 120 to 150 to width 0.
    clipRects[i] = {mn.x, mn.y, std::fmax(0.0f, mx.x - mn.x), std::fmax(0.0f, mx.y - mn.y)};
  }
  b.items.reserve(batch.nodes.size());
  for (const UiBatchContent::Node& n : batch.nodes) {
    if (n.hidden) continue;
    UiDrawItem item;
    item.graphic = n.graphic;
    Color cc = n.graphic->canvasColor();
    item.tint = {cc.r, cc.g, cc.b, cc.a * n.alpha};
    if (n.clip >= 0) {
      item.clipped = true;
      item.clipRect = clipRects[static_cast<size_t>(n.clip)];
    }
    b.items.push_back(item);
  }
  return b;
}

}  // namespace engine
