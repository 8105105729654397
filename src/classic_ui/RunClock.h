#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace classic {

// The run's time left at the top of the level screen, readable at a glance on any floor (the hole's own ring
// shows it too, but small and under the finger). It reads the running timer (Common._gameTimer) while a run is
// on and hides otherwise; it turns yellow and then red at the points where the hole's time ring does (half and
// a third of the run's full time left). `face` (the pill with the label) is what shows and hides.
class RunClock : public engine::Component {
 public:
  engine::Ref<engine::GameObject> face;
  engine::Ref<engine::Text> label;
  engine::Color calmColor = engine::Color::white();
  engine::Color hurryColor{1.0f, 0.85f, 0.25f, 1.0f};
  engine::Color lastColor{1.0f, 0.35f, 0.35f, 1.0f};

  // The colour for `left` seconds of a run of `full` seconds.
  engine::Color ColorFor(int left, int full) const;

 protected:
  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace classic
