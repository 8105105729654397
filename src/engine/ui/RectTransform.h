#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Transform of a UI element: a rectangle placed by anchors (normalised in the parent rectangle), a pivot, an
// anchored position and a size delta, in the parent's units.
//
// The local position follows from those values and the parent rectangle: the pivot sits at
//   parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
// Changing anchors, pivot, anchored position or size moves the element (and its children) at once. Moving the
// element as a plain transform (local or world position) changes its anchored position instead. Re-parenting
// keeps the world position (and derives the anchored position in the new parent) or keeps the anchored position
// (and moves the element into place in the new parent), as SetParent's worldPositionStays says.
class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();
  ~RectTransform() override;
  bool isRect() const override { return true; }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // All placement values at once (one move of the element).
  void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

  // The rectangle in local units, relative to the pivot.
  Rect rect() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> localCorners() const;
  std::array<Vector3, 4> worldCorners() const;
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;

  // Makes the size along one axis this value, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one parent edge with this inset and size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The transform as a rectangle, or null for a plain transform (cheaper than a cast).
  static RectTransform* Of(Transform* t);
  static const RectTransform* Of(const Transform* t);

  // The parent as a rectangle, or null under a plain transform (or at the root).
  RectTransform* parentRect() const;
  // The parent rectangle the anchors refer to (zero size under a plain transform).
  Rect parentRectValue() const;

  // The rectangle inside a parent rectangle of this size (rect() with the parent known).
  Rect RectInParent(const Rect& parentRect) const { return RectIn(parentRect.size()); }

  // Bumped whenever rect() changes in a way this element has seen (its values, or its parent's size).
  uint64_t rectVersion() const { return rectVersion_; }

  // Re-derives the local positions of this element and everything below it from their placement values (the
  // UI system's pass calls this for each canvas; call it after re-parenting when the local position is needed
  // at once).
  void ForceUpdateRectTransforms();

  // Bumped whenever an element is re-parented. The setters place what they change (and what depends on it) at
  // once; only re-parenting, which keeps the world position, and new elements leave placement to the UI pass.
  static uint64_t reparentVersion();

 protected:
  void OnTransformParentChanged(bool worldPositionStays) override;

 private:
  // Notices a move through the plain transform since the last placement and updates anchoredPosition_.
  void SyncFromLocal() const;
  // Places this element in the given parent rectangle; true when its own rectangle changed.
  bool Place(const Rect& parentRect);
  // Setter tail: place this element and, when its rectangle changed, its children.
  void Changed();
  void PlaceChildren();
  void PlaceTree(const Rect& parentRect);
  Vector2 ReferencePoint(const Rect& parentRect) const;
  Rect RectIn(Vector2 parentSize) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};

  // What the last placement wrote, to tell our own moves from moves made through the plain transform.
  mutable Vector2 placedLocal_;
  mutable Vector2 placedReference_;
  mutable const Transform* placedParent_ = nullptr;
  Rect lastRect_{-50.0f, -50.0f, 100.0f, 100.0f};
  uint64_t rectVersion_ = 1;
};

}  // namespace engine
