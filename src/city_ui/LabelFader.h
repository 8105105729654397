#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace City {

class PlayerBase;

// On a hole's name label over the field: the label fades while it lies over the label of a hole that matters
// more (the player's, then bigger holes, then the one that came first) or over a control of a screen, and
// comes back when it is clear, so crowded labels never pile up into an unreadable heap. The fade is a canvas
// group on the label's canvas, so the label's own colour (the hole's colour) stays as it is.
class LabelFader : public engine::Component {
 public:
  float fadedAlpha = 0.2f;
  float fadeSpeed = 4.0f;  // alpha per second

  float alpha() const;
  // The label's box on the screen (pixels) this frame; empty when it is not in front of the camera.
  const engine::Rect& screenBox() const { return box_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool Matters(const LabelFader& other) const;
  bool Covered() const;
  void Measure();

  engine::Ref<engine::Text> text_;
  engine::Ref<engine::CanvasGroup> group_;
  PlayerBase* hole_ = nullptr;
  bool isPlayer_ = false;  // the player's hole, not an AI's
  engine::Rect box_;
  bool inFront_ = false;
  int order_ = 0;
};

}  // namespace City
