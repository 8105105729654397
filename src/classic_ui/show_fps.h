#pragma once
#include <string>

#include "engine/core/Component.h"

namespace classic {

// An on-screen frame counter: "FPS:" with two decimals, measured over every half second of real time.
class show_fps : public engine::Component {
 public:
  float time_delta = 0.5f;
  float fps = 0;

  // The counter's text now ("FPS:59.98").
  std::string Label() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int frames_ = 0;
  double since_ = -1;
  int guiClient_ = 0;
};

}  // namespace classic
