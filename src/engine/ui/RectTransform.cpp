/*
 * Keeps a UI element's local position and its placement values (anchors, pivot, anchored position,
 * size delta) in step, in both directions. Setters first call SyncFromLocal, which turns an
 * outside move into an anchored position, then store the new value and call Changed, which places
 * the element and goes down to its children as far as rectangles change. PlaceTree instead
 * refreshes the whole subtree of rectangles. The placed fields remember the last placement, and
 * telling outside moves from the element's own depends on them being updated with every placement.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
const bool kRectFactorySet = (Transform::SetRectFactory([]() -> Transform* { return new RectTransform(); }), true);
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
uint64_t g_reparentVersion = 1;
}  // namespace

uint64_t RectTransform::reparentVersion() { return g_reparentVersion; }

// The UI walk caches which objects have rectangles; a new or gone one makes it look again.
RectTransform::RectTransform() { UIBehaviour::BumpStructureVersion(); }
RectTransform::~RectTransform() { UIBehaviour::BumpStructureVersion(); }

RectTransform* RectTransform::Of(Transform* t) {
  // The exact type test is enough because the class is final. The null test must come first, since
  // typeid on a dereferenced null pointer throws.
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
const RectTransform* RectTransform::Of(const Transform* t) {
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Rect RectTransform::parentRectValue() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Vector2 RectTransform::ReferencePoint(const Rect& pr) const {
  // The lerp is unclamped, so a pivot outside 0..1 extrapolates past the anchors.
  return {pr.x + pr.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
  // The size delta adds to the anchored span: anchors 0 and 1 in a parent 200 wide with delta -20
  // give w = 180, and with pivot 0.5 the rectangle starts at x = -90.
  float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Worked out afresh up the chain of parent rectangles, so it does not depend on lastRect_ being
// current; the cost grows with depth.
Rect RectTransform::rect() const { return RectIn(parentRectValue().size()); }

// Const because getters call it too; it writes mutable fields. A change in z alone is not treated
// as a move.
void RectTransform::SyncFromLocal() const {
  Vector3 lp = localPosition();
  if (lp.x == placedLocal_.x && lp.y == placedLocal_.y) return;
  // Moved as a plain transform: the anchored position follows. After a re-parent the reference point is the
  // one in the new parent.
  Vector2 ref = parent() == placedParent_ ? placedReference_ : ReferencePoint(parentRectValue());
  // Under the same parent the old reference is subtracted, because the parent may have been
  // resized since. Using the new one would mix that resize into the anchored position.
  anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
  placedLocal_ = {lp.x, lp.y};
  placedReference_ = ref;
  placedParent_ = parent();
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
  ++g_reparentVersion;
  Vector3 lp = localPosition();
  Vector2 ref = ReferencePoint(parentRectValue());
  if (worldPositionStays) anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
  // Recording the current position before Changed makes the sync inside Place find no outside
  // move, so the kept anchoredPosition_ is not overwritten.
  placedLocal_ = {lp.x, lp.y};
  placedReference_ = ref;
  placedParent_ = parent();
  if (!worldPositionStays) Changed();
}

// Syncs first so that an outside move is kept rather than undone. The result is false when only
// the position changed: children are placed relative to this pivot and need no update then. A
// pivot change on a sized element alters the rectangle's origin, so it does reach them.
bool RectTransform::Place(const Rect& pr) {
  SyncFromLocal();
  Vector2 ref = ReferencePoint(pr);
  Vector2 want = ref + anchoredPosition_;
  Vector3 lp = localPosition();
  if (lp.x != want.x || lp.y != want.y) SetLocalPosition({want.x, want.y, lp.z});
  placedLocal_ = want;
  placedReference_ = ref;
  placedParent_ = parent();
  Rect r = RectIn(pr.size());
  if (SameRect(r, lastRect_)) return false;
  lastRect_ = r;
  ++rectVersion_;
  return true;
}

void RectTransform::PlaceChildren() {
  for (Transform* c : children()) {
    RectTransform* rc = Of(c);
    // lastRect_ is the parent rectangle that Place has just stored. The descent stops at a child
    // whose own rectangle stayed the same, and skips plain transforms with everything below them.
    if (rc && rc->Place(lastRect_)) rc->PlaceChildren();
  }
}

void RectTransform::Changed() {
  if (Place(parentRectValue())) PlaceChildren();
}

void RectTransform::PlaceTree(const Rect& pr) {
  Place(pr);
  for (Transform* c : children()) {
    // Goes on even when this rectangle is unchanged, since an element deeper down may still wait
    // for placement after being re-parented.
    if (RectTransform* rc = Of(c)) rc->PlaceTree(lastRect_);
  }
}

void RectTransform::ForceUpdateRectTransforms() { PlaceTree(parentRectValue()); }

void RectTransform::SetAnchorMin(Vector2 v) {
  SyncFromLocal();
  anchorMin_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  SyncFromLocal();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  SyncFromLocal();
  pivot_ = v;
  Changed();
}

Vector2 RectTransform::anchoredPosition() const {
  SyncFromLocal();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Must come before the assignment: a pending outside move found later, inside Place, would
  // replace v with the moved position.
  SyncFromLocal();
  anchoredPosition_ = v;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  SyncFromLocal();
  sizeDelta_ = v;
  Changed();
}

void RectTransform::SetLayout(Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 pos, Vector2 size) {
  SyncFromLocal();
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  anchoredPosition_ = pos;
  sizeDelta_ = size;
  Changed();
}

Vector2 RectTransform::offsetMin() const {
  Vector2 ap = anchoredPosition();
  return ap - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // offsetMin() also syncs, which the direct writes below rely on. The opposite corner stays put:
  // with size 100, pivot 0.5 and position 0, moving the offset from -50 to -30 gives size 80 and
  // position 10, so offsetMax is still 50.
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Changed();
}

Vector2 RectTransform::offsetMax() const {
  Vector2 ap = anchoredPosition();
  return ap + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  // The position shifts by the pivot's share of the growth, which holds offsetMin still; at pivot
  // 0 only the size changes.
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Changed();
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  std::array<Vector3, 4> c = localCorners();
  const Matrix4x4& m = localToWorldMatrix();
  for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  auto c = localCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)];
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize = parentRectValue().size();
  Vector2 sd = sizeDelta_;
  // Inverts the formula in RectIn: size 150 with anchors 0 and 1 in a parent 200 wide stores -50.
  // The result holds for the parent's present size, and stretched anchors will still follow a
  // later resize.
  sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  SyncFromLocal();
  float anchor = end ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // With both anchors on one edge the size delta is the size itself. For the right edge, inset 10,
  // size 40 and pivot 0.5 give -30, so the element's right side lies 10 inside the parent. The
  // other axis keeps its values.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Changed();
}

// Fields are independent stored values, so the order a template lists them in does not matter.
MAW_COMPONENT(RectTransform) {
  // Values set through these properties pass through the setters, so each one places the element
  // again.
  c.Base<Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

}  // namespace engine
