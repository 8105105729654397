#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Timer.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class RawImage;
class Texture2D;
}  // namespace engine

namespace classic {

// A scratch card: a raw image whose pixels the pointer rubs away with a round brush (strokes follow a curve so
// fast moves leave no gaps). Every 0.2 s after the first stroke it measures the cleared share; at rate per cent
// the card is finished: the image hides and eraserEndEvent runs.
class ScratchTest : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  static constexpr float kCheckSeconds = 0.2f;

  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::RawImage> uiTex;
  int brushSize = 50;
  int rate = 90;
  float radius = 12;
  float distance = 1;
  std::function<void()> eraserStartEvent, eraserEndEvent;

  std::shared_ptr<engine::Texture2D> tex, MyTex;
  int mWidth = 0, mHeight = 0;
  int colorA = 0, maxColorA = 0;
  bool isStartEraser = false, isEndEraser = false, startDraw = false, twoPoints = false;
  engine::Vector2 lastPos, penultPos;
  float fate = 0;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // Clears the brush's disc around a screen point (ignored outside the image).
  void Erase(engine::Vector2 screenPoint);
  // The cleared share now, in per cent with two decimals.
  void Check();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Timer check_;
};

}  // namespace classic
