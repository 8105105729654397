#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace classic {

// Frame-by-frame animation of an image: plays its frames at frame_number per second, once or in a loop, and
// can be scrubbed by dragging across the screen. Keys A, S, D and P play, replay, stop and pause.
class ImageAnimation : public engine::Component {
 public:
  enum class State1 { once = 0, loop = 1 };
  enum class State { idle = 0, playing = 1, pause = 2 };

  State1 condition = State1::once;
  bool Play_Awake = false;
  // A once animation stops on its last frame (else it goes back to frame 0).
  bool isStop = true;
  bool isDragScrenn = false;
  float frame_number = 10;
  std::vector<std::shared_ptr<engine::Sprite>> sprit_arr;
  // Runs when a once animation ends.
  std::function<void()> onCompleteEvent;

  State play_state = State::idle;
  int index = 0;
  float tim = 0;
  float waittim = 0.1f;
  bool isplay = false;
  bool isDrag = false;
  engine::Vector2 firstPos, secondPos;

  void Play();
  void Pause();
  void Stop();
  void Replay();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(int frame);
  void Advance();
  void Scrub();
  int count() const { return static_cast<int>(sprit_arr.size()); }

  engine::Ref<engine::Image> image_;
};

}  // namespace classic
