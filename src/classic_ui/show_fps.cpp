/*
 * Counts frames and turns them into a rate at the end of each window, while a debug GUI client
 * draws the latest value. The client calls back into this component, so OnDestroy has to remove
 * it.
 */
#include "classic_ui/show_fps.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/DebugGui.h"

namespace classic {

void show_fps::Awake() {
  engine::Application::SetTargetFrameRate(60);
  guiClient_ = engine::DebugGui::AddClient(this, [this] { engine::DebugGui::Label(Label(), 200); });
}

void show_fps::OnDestroy() {
  if (guiClient_) engine::DebugGui::RemoveClient(guiClient_);
  guiClient_ = 0;
}

void show_fps::Update() {
  double now = engine::Time::realtimeSinceStartup();
  if (since_ < 0) since_ = now;
  ++frames_;
  double elapsed = now - since_;
  if (elapsed < time_delta) return;
  // With 30 frames in 0.5 s this gives 60; dividing by the measured time allows for windows that
  // overrun.
  fps = static_cast<float>(frames_ / elapsed);
  frames_ = 0;
  since_ = now;
}

std::string show_fps::Label() const {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "FPS:%.2f", fps);
  return buf;
}

MAW_COMPONENT(show_fps) { c.Field("time_delta", &show_fps::time_delta).Field("fps", &show_fps::fps); }

}  // namespace classic
