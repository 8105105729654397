#pragma once
#include <functional>

#include "classic/SequenceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

namespace classic {

// The player hole's camera moves. It backs off as the hole grows, and the hole's body and power-up effects grow
// on the same curve so the hole keeps its size on screen; it widens its view on request; at the end of a run it
// swings down over the hole. The hole owns it and keeps the parts it moves.
class HoleCamera {
 public:
  static constexpr float kWideFieldOfView = 80;
  static constexpr float kNormalFieldOfView = 60;

  // The owner's fields, read at each move: the template and the owner's Awake fill them after construction.
  struct Parts {
    const engine::Ref<engine::Camera>& camera;
    const engine::Ref<engine::Transform>& body;
    const engine::Ref<engine::Transform>& magnetEffect;
    const engine::Ref<engine::Transform>& speedEffect;
    bool& wide;  // the view is widened
  };

  // Timed sequences run on owner.
  HoleCamera(engine::Component& owner, Parts parts) : parts_(parts), zoom_(owner), fieldOfView_(owner) {}

  // Start of a run: the swing undone, the camera at start looking 55 degrees down, the body unscaled.
  void Reset(const engine::Vector3& start);
  // The zoom-out to a size, in about half a second: the camera to its place for the size, the body and both
  // effects to the size across.
  void ZoomTo(const engine::Vector3& cameraAt, float bodySize);
  // Widens the view, or narrows it back, in about half a second.
  void Stretch();
  // Down onto the hole, looking straight down; done runs once both moves have ended.
  void Swing(std::function<void()> done);

 private:
  // Camera position, body scale and effect scale.
  struct Pose {
    engine::Vector3 camera, body{1, 1, 1}, effect{1, 1, 1};
  };
  Pose CurrentPose() const;
  void Apply(const Pose& from, const Pose& to, float t);
  engine::Coroutine AnimateZoom(Pose from, Pose to);
  engine::Coroutine AnimateFieldOfView(float target);

  Parts parts_;
  SequenceSlot zoom_, fieldOfView_;
};

}  // namespace classic
