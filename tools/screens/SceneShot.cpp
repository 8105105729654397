/*
 * Draws one scene at a fixed step of 1/60 s and saves what the last frame shows as a PNG. Control
 * runs through three calls in order: the plan's panel names are checked, the scripted input is
 * installed, then the scene is loaded, stepped and photographed. The picture is taken between
 * drawing the last frame and ending it, and the text checks follow while that frame's UI still
 * stands. A failure comes back as false with a message in the caller's error string.
 */
#include "SceneShot.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ShotChecks.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneManager.h"
#include "render/DesktopPlayer.h"

namespace screens {

namespace {
constexpr double kFrame = 1.0 / 60;

// CPU time of whole frames (game, drawing, buffer swap), what the renderer submitted and its own preparation
// (culling, sorting, geometry; the rest of the drawing is the GL driver's), for the content's cost.
void Measure(engine::Engine& engine, render::DesktopPlayer& player, int frames) {
  using Clock = std::chrono::steady_clock;
  double total = 0, worst = 0, prepare = 0;
  long drawCalls = 0;
  // frames must be above zero because the averages divide by it; TakeSceneShot calls this only for
  // such a count.
  for (int i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    engine.Frame(kFrame);
    player.EndFrame();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    total += ms;
    worst = std::max(worst, ms);
    drawCalls += player.stats().drawCalls;
    prepare += player.stats().prepareMs;
  }
  std::printf("frames %d: mean %.2f ms, worst %.2f ms, draw calls %.0f, renderer's own preparation %.3f ms\n", frames,
              total / frames, worst, static_cast<double>(drawCalls) / frames, prepare / frames);
}

// A panel without a layer takes its own default. The fallback to Bot matters only for names that
// CheckPanels would have refused, so plans are expected to have passed it.
void OpenPanels(const SceneShotPlan& plan) {
  for (const SceneShotPlan::Panel& p : plan.panels) {
    auto layer = p.layer.empty() ? City::UIName::DefaultLayer(p.name) : City::UIName::ParseLayer(p.layer);
    City::UIMgr::Inst().ShowUI(p.name, layer.value_or(City::UI_Layer::Bot));
  }
}
}  // namespace

// Stops at the first bad panel, so error names just that one. An empty layer is accepted.
bool CheckPanels(const SceneShotPlan& plan, std::string& error) {
  for (const SceneShotPlan::Panel& p : plan.panels) {
    if (!City::UIName::DefaultLayer(p.name)) {
      error = "--open-panel: '" + p.name + "' is not a City panel";
      return false;
    }
    if (!p.layer.empty() && !City::UIName::ParseLayer(p.layer)) {
      error = "--open-panel: '" + p.layer + "' is not a layer (Bot, Mid, Top or System)";
      return false;
    }
  }
  return true;
}

bool PrepareInput(engine::Engine& engine, const SceneShotPlan& plan, std::string& error) {
  // Without a script the engine keeps the input backend it has.
  if (plan.script.empty()) return true;
  try {
    engine.input().SetBackend(std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::FromFile(plan.script)));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool TakeSceneShot(engine::Engine& engine, render::DesktopPlayer& player, const SceneShotPlan& plan,
                   ShotChecks& checks, std::string& error) {
  try {
    engine::SceneManager::LoadSceneNow(plan.scene);
  } catch (const std::exception& e) {
    error = "cannot load the scene '" + plan.scene + "': " + e.what();
    return false;
  }
  // Rounds to whole frames with a minimum of one: 1.0 s gives 60 frames, and 0.001 s would round
  // to 0 but still draws one.
  auto frames = std::max<int64_t>(1, std::llround(plan.seconds / kFrame));
  for (int64_t f = 0; f < frames; ++f) {
    // The scene's boot shows its first screen in the first frame: the panels lie over it.
    if (f == 1 || (frames == 1 && f == 0)) OpenPanels(plan);
    engine.Frame(kFrame);
    // The last frame is left open so that SaveScreenshot finds it before the buffers are swapped;
    // the EndFrame after the checks closes it, also when saving failed.
    if (f + 1 < frames) player.EndFrame();
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(plan.picture).parent_path(), ec);
  bool ok = player.SaveScreenshot(plan.picture, error);
  if (ok) {
    // Named as under the pictures' folder: <mode>/<language>/<name>.
    std::filesystem::path p(plan.picture);
    // For example, shots/city/en/Shop.png is reported as city/en/Shop.
    std::string name = p.parent_path().parent_path().filename().string() + "/" +
                       p.parent_path().filename().string() + "/" + p.stem().string();
    checks.Check(name, engine.config().screenWidth, engine.config().screenHeight);
  }
  player.EndFrame();
  if (ok && plan.measureFrames > 0) Measure(engine, player, plan.measureFrames);
  return ok;
}

}  // namespace screens
