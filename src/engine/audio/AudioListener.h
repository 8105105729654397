#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (usually on the main camera). Sound is not positional here; the listener carries the
// master volume, which every voice is multiplied by.
class AudioListener final : public Component {
 public:
  AudioListener() { DisableFrameHooks(); }
  static float volume();
  static void SetVolume(float v);  // 0..1
};

}  // namespace engine
