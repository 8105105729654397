#pragma once
#include <memory>

#include "classic/SequenceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class Material;
class Sequence;
class Text;
class Transform;
}  // namespace engine

namespace classic {

// The clock on the player hole's ring: the seconds left as text, and a bar whose fill is the share of the run's
// time left. The bar is green, then yellow, then red, and pulses while red. The hole owns it and keeps the parts
// it drives.
class HoleTimeBar {
 public:
  // The owner's fields, read at each change: the template and the owner's Awake fill them after construction.
  struct Parts {
    const engine::Ref<engine::Transform>& bar;  // shown or hidden, pulses
    const engine::Ref<engine::Text>& text;
    const std::shared_ptr<engine::Material>& material;  // fill "_Angle" in degrees, colour "_MainColor"
    engine::Sequence& pulse;
  };

  // Bar angle of the seconds left against the run's full time.
  static float Angle(int secondsLeft, int fullTime);
  // The bar's colour at an angle: green above 180, yellow above 120, red at or below (where it pulses).
  static engine::Color ColorAt(float angle);

  // Timed sequences run on owner.
  HoleTimeBar(engine::Component& owner, Parts parts) : parts_(parts), fill_(owner) {}

  // Before the first frame: the bar's scale now is where every pulse starts.
  void Start();
  // Builds the pulse, paused.
  void BuildPulse();
  // Start of a run: shown or not, still, full and green, with the seconds of the run.
  void Reset(bool shown, int secondsLeft);
  void ShowTimeLeft(int secondsLeft);
  // A second has passed: the text, the fill easing to its new angle, the colour and the pulse.
  void Show(int secondsLeft, int fullTime);
  void StopPulse();

 private:
  engine::Coroutine AnimateFill(float angle);

  Parts parts_;
  SequenceSlot fill_;
  engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace classic
