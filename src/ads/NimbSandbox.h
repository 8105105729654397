#pragma once
#include "engine/core/Component.h"

namespace nimb {

// A scene for trying the ads layer by keys. p is the placement (starts 1); digits set it.
//   b/h banner p, hide   i interstitial p   u interstitial video   v rewarded video
//   n/m icon, hide       c/x custom ad p, hide p                  s/w/f GameStart/GameWin/GameFail(p)
//   e custom event       g/k more games, hide   r/t privacy, hide  z/l short/long vibration
//   o reload the scene   q exit
class NimbSandbox : public engine::Component {
 public:
  int placement = 1;

 protected:
  void Update() override;

 private:
  void OnKey(char key);
  void ShowVideo();
};

}  // namespace nimb
