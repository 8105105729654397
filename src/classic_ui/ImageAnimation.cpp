/*
 * Plays a list of sprites as a flipbook on an Image, or lets a horizontal drag step through them.
 * The control methods set the state, and Update then hands each frame to Scrub during a drag and
 * to Advance otherwise. isplay says whether time runs; play_state tells Advance whether to begin
 * at the first sprite (idle) or carry on (pause). Both paths share index, so playback resumes from
 * the sprite a drag ended on unless the state is idle.
 */
#include "classic_ui/ImageAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/BlackDebugger.h"

namespace classic {

namespace {
// Seconds by which the summed time may fall short of waittim and still count as full.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

void ImageAnimation::Awake() {
  image_ = GetComponent<engine::Image>();
  if (!image_) {
    BlackDebugger::LogError("Image为空，请添加Image组件！！！");
    return;
  }
  // Seconds per sprite: a frame_number of 10 gives 0.1. Zero or less gives 0, which moves on every
  // frame. It is worked out only here, so a later change of frame_number has no effect on the
  // pace.
  waittim = frame_number > 0 ? 1.0f / frame_number : 0.0f;
  index = 0;
  tim = 0;
  play_state = State::idle;
  isplay = false;
  if (sprit_arr.empty()) BlackDebugger::LogError("sprite数组为0，请给sprite数组添加元素！！！");
  Show(0);
  if (Play_Awake) Play();
}

void ImageAnimation::Show(int frame) {
  // The range check makes Show(0) harmless on an empty list.
  if (image_ && frame >= 0 && frame < count()) image_->SetSprite(sprit_arr[static_cast<size_t>(frame)]);
}

// Leaves play_state and index alone, so it resumes after Pause and starts over after Stop.
void ImageAnimation::Play() { isplay = true; }

void ImageAnimation::Pause() {
  isplay = false;
  play_state = State::pause;
}

void ImageAnimation::Stop() {
  isplay = false;
  play_state = State::idle;
  index = 0;
  tim = 0;
  if (!image_) {
    BlackDebugger::LogError("Image为空，请赋值");
    return;
  }
  Show(0);
}

void ImageAnimation::Replay() {
  isplay = true;
  play_state = State::playing;
  index = 0;
  tim = 0;
  Show(0);
}

void ImageAnimation::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) Play();
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) Replay();
  if (engine::Input::GetKeyDown(engine::KeyCode::D)) Stop();
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) Pause();
  if (isDragScrenn) {
    if (engine::Input::GetMouseButtonDown(0)) {
      isDrag = true;
      engine::Vector3 p = engine::Input::mousePosition();
      // Both points start at the press, so the first Scrub sees no movement left over from an
      // earlier drag.
      firstPos = secondPos = {p.x, p.y};
    } else if (engine::Input::GetMouseButtonUp(0)) {
      isDrag = false;
    }
  }
  if (isDrag) {
    Scrub();
    return;
  }
  Advance();
}

void ImageAnimation::Advance() {
  if (!isplay || count() == 0) return;
  if (play_state == State::idle) {
    index = 0;
    tim = 0;
    Show(0);
  }
  play_state = State::playing;
  tim += engine::Time::deltaTime();
  // Frame times add up with rounding: six frames of 1/60 s are a tenth of a second.
  if (tim + kTimeSlack < waittim) return;
  // The surplus is dropped, so a frame moves on by one sprite at most: 0.25 s at 0.1 s per sprite
  // still advances just one.
  tim = 0;
  if (index + 1 < count()) {
    Show(++index);
    return;
  }
  if (condition == State1::loop) {
    index = 0;
    Show(0);
    return;
  }
  // Done: on the last frame or back on the first; a new Play starts from the first.
  isplay = false;
  play_state = State::idle;
  // isStop keeps the last sprite on show.
  if (!isStop) {
    index = 0;
    Show(0);
  }
  // Called last, when the state is settled, so a handler can call Play or Replay without having it
  // overwritten.
  if (onCompleteEvent) onCompleteEvent();
}

void ImageAnimation::Scrub() {
  if (count() == 0) return;
  engine::Vector3 p = engine::Input::mousePosition();
  float previous = secondPos.x;
  secondPos = {p.x, p.y};
  // Dragging left goes forward and right goes back, one sprite per frame whatever the distance,
  // wrapping at the ends: with 5 sprites, left from 4 gives 0 and right from 0 gives 4.
  if (p.x < previous) {
    index = index + 1 < count() ? index + 1 : 0;
  } else if (p.x > previous) {
    index = index > 0 ? index - 1 : count() - 1;
  } else {
    return;
  }
  Show(index);
}

MAW_COMPONENT(ImageAnimation) {
  c.Field("condition", &ImageAnimation::condition)
      .Field("Play_Awake", &ImageAnimation::Play_Awake)
      .Field("isStop", &ImageAnimation::isStop)
      .Field("isDragScrenn", &ImageAnimation::isDragScrenn)
      .Field("frame_number", &ImageAnimation::frame_number)
      .Field("sprit_arr", &ImageAnimation::sprit_arr)
      .Field("play_state", &ImageAnimation::play_state)
      .Field("index", &ImageAnimation::index)
      .Field("tim", &ImageAnimation::tim)
      .Field("isplay", &ImageAnimation::isplay)
      .Field("isDrag", &ImageAnimation::isDrag);
}

}  // namespace classic
