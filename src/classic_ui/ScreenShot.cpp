/*
 * Reads back the finished frame on a key press, turns it upside down into texture order and shows
 * it as a sprite. Update only starts the coroutine; the work happens in Capture.
 */
#include "classic_ui/ScreenShot.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/BlackDebugger.h"

namespace classic {

void ScreenShot::Start() {
  texture = std::make_shared<engine::Texture2D>(engine::Screen::width(), engine::Screen::height());
}

void ScreenShot::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) StartCoroutine(Capture());
}

engine::Coroutine ScreenShot::Capture() {
  // Reading before the end of the frame could miss what is still to be drawn.
  co_await engine::WaitEndOfFrame();
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // On failure the previous texture and picture stay in place.
  if (!engine::Screen::ReadFrame(w, h, rgba)) {
    BlackDebugger::LogWarning("ScreenShot: nothing is drawn here (no window); no picture taken");
    co_return;
  }
  // The frame comes top row first; textures keep the bottom row first.
  std::vector<uint8_t> flipped(rgba.size());
  size_t row = static_cast<size_t>(w) * 4;
  // Row y lands in row h - 1 - y: with three rows, 0 goes to 2 and 1 stays.
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)));
  // The size comes from the frame just read, which may differ from the screen size at Start.
  texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(std::move(flipped));
  texture->Apply();
  if (img) img->SetSprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0}));
  BlackDebugger::Log("write a pic");
}

MAW_COMPONENT(ScreenShot) { c.Field("img", &ScreenShot::img); }

}  // namespace classic
