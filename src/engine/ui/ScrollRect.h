/*
 * Declares the scrolling component with its settings, its pointer handlers and the state they
 * share with the per-frame update. The setters just store their value, which takes effect at the
 * next handler call or LateUpdate. The exceptions are the normalised position setters, which move
 * the content at once. Positions set in any of these ways are reported through onValueChanged from
 * LateUpdate, not from the call that caused them.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Moves its content inside a viewport by dragging. Movement is free (Unrestricted), springs back from the
// edges (Elastic) or stops at them (Clamped); with inertia the content glides on after a drag.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;

  // Normalised scroll position (0..1 per axis: 0 left/bottom) whenever the content moves or resizes.
  UiEvent<Vector2> onValueChanged;

  // Null while no content is set; the drag and wheel handlers and LateUpdate then do nothing.
  RectTransform* content() const;
  Ref<RectTransform> contentRef() const { return content_; }
  void SetContent(Ref<RectTransform> r) { content_ = r; }
  // The visible area (this rectangle when not set).
  RectTransform* viewport() const;
  Ref<RectTransform> viewportRef() const { return viewport_; }
  void SetViewport(Ref<RectTransform> r) { viewport_ = r; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float v) { decelerationRate_ = v; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }

  Vector2 velocity() const { return velocity_; }
  // The glide needs inertia: without it, LateUpdate clears the velocity on the next frame unless
  // the content is springing back from an edge.
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  // Values outside 0..1 are not clamped and place the content past its edges.
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Axis-aligned box in the local space of the view rectangle.
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
  };
  RectTransform* viewRect() const;
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  // Axis 0 is x and 1 is y, matching the indexing of Vector2.
  void SetNormalizedPosition(float value, int axis);
  float NormalizedAxis(int axis) const;
  bool Active() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  // Smoothing time of the spring in seconds; smaller values snap back faster.
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  // Share of the velocity that remains after one second of gliding.
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;

  // In anchored position units per second.
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  // Taken together with contentStartPosition_ when a drag begins; OnDrag adds the pointer's
  // movement since then to that position.
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  // Mutable because const getters measure again. They go stale as soon as a rectangle changes, so
  // call UpdateBounds before reading them.
  mutable Box viewBounds_, contentBounds_;
  Box prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  // False until LateUpdate has stored a first snapshot; until then there is no change event and no
  // velocity sample.
  bool havePrev_ = false;
};

}  // namespace engine
