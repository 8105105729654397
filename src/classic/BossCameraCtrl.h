#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"

namespace classic {

// The boss stage's camera: back at its place whenever the stage is shown; after a defeat it swings aside,
// then banks the run's score and shows the result screen.
class BossCameraCtrl : public engine::Component {
 public:
  static constexpr float kSwingSeconds = 1.5f;

  BossCameraCtrl() { DisableFrameHooks(); }

  // Local position (0, 6.5, -14), angles (15, 0, 0).
  void ResetPose();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetListening(bool on);
  void OnBossGameDefeat(const std::string& event_name, const std::any& udata);
};

}  // namespace classic
