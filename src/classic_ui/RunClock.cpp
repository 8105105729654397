/*
 * Polls the run timer after the frame's updates and rewrites the label only when the number
 * changes, with a colour derived from the hole's time ring.
 */
#include "classic_ui/RunClock.h"

#include "classic/Common.h"
#include "classic/HoleTimeBar.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

// The ring's colour steps, in the clock's colours.
engine::Color RunClock::ColorFor(int left, int full) const {
  // Without a full time the angle is taken as 0, so Angle never gets a zero or negative divisor.
  engine::Color ring = HoleTimeBar::ColorAt(full > 0 ? HoleTimeBar::Angle(left, full) : 0.0f);
  if (ring == engine::Color::green()) return calmColor;
  return ring == engine::Color::yellow() ? hurryColor : lastColor;
}

void RunClock::LateUpdate() {
  const Common& common = Common::Instance();
  bool running = common._isGame && !GameLocalMgr::Instance().IsNewPlayer();
  if (face && face->activeSelf() != running) face->SetActive(running);
  // While hidden, shown_ keeps its value; its start at -1 makes a first reading of 0 count as a
  // change.
  if (!running || !label || common._gameTimer == shown_) return;
  shown_ = common._gameTimer;
  label->SetText(Common::FloatForTime(static_cast<float>(shown_)));
  label->SetColor(ColorFor(shown_, common.FullRunTime()));
}

MAW_COMPONENT(RunClock) {
  c.Field("face", &RunClock::face)
      .Field("label", &RunClock::label)
      .Field("calmColor", &RunClock::calmColor)
      .Field("hurryColor", &RunClock::hurryColor)
      .Field("lastColor", &RunClock::lastColor);
}

}  // namespace classic
