// The scripted-input file from any text: commands played back over time, or std::runtime_error naming the line.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "FuzzTarget.h"
#include "engine/input/ScriptedInput.h"

MAW_FUZZ_TARGET(script) {
  try {
    engine::ScriptedInput script = engine::ScriptedInput::Parse(maw::fuzz::Text(data, size), "fuzz");
    std::vector<engine::InputEvent> events;
    // Frames of a minute at 60 fps, then a few far-off instants: drags and taps must end.
    for (int frame = 0; frame <= 3600; ++frame) script.Poll(frame / 60.0, events);
    for (double t : {1e3, 1e6, 1e12, 1e300}) script.Poll(t, events);
  } catch (const std::runtime_error&) {
  }
}
