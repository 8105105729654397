// CPU cost of one desktop frame: 2,000 meshes and 300 UI elements submitted to GL (under Xvfb when the machine
// has no display; skipped with a message when no display can be made or the back end is not built).
#include <benchmark/benchmark.h>

#ifdef MAW_HAVE_RENDER

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/FontTextMeasurer.h"
#include "render/GlyphCache.h"
#include "render/desktop/DesktopPlayer.h"
#include "render/desktop/VirtualDisplay.h"

namespace {

using namespace engine;

// Sets everything up in the constructor, and callers must check ok before using eng. Members are
// destroyed in reverse order of declaration, so the player goes before the engine it is attached
// to, and the display goes last; keep that order when adding fields.
struct RenderBenchWorld {
  render::VirtualDisplay display;
  std::unique_ptr<Engine> eng;
  render::DesktopPlayer player;
  std::string error;
  bool ok = false;
  std::vector<GameObject*> movers;

  RenderBenchWorld() {
    Debug::SetConsoleEnabled(false);
    // Each early return leaves ok false and eng null, with the reason in error for the benchmark
    // to report.
    if (!display.Ensure(error)) return;
    render::WindowOptions o;
    o.hidden = true;
    // With vsync on, waiting for the display would be counted in the frame time.
    o.vsync = false;
    o.audio = false;
    if (!player.Open(o, error)) return;
    player.SetPaced(false);
    // The engine is made before Build, which creates its objects through static calls that take no
    // engine.
    eng = std::make_unique<Engine>();
    player.Attach(*eng);
    Build();
    ok = true;
  }

  void Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 30, -40});
    cam->transform()->SetEulerAngles({35, 0, 0});
    cam->AddComponent<Camera>()->farClipPlane = 500;
    GameObject::Create("Sun")->AddComponent<Light>();
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 10; ++i) mats.push_back(Primitives::ColoredMaterial(Color(0.1f * i, 0.5f, 1.0f - 0.1f * i)));
    const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    // Lays the meshes out in 40 rows of 50, x from -25 to 24 and z from -5 to 34. Mesh 123, for
    // example, is a cube with material 3 at x = -2, z = -3.
    for (int i = 0; i < 2000; ++i) {
      GameObject* go = Primitives::Create(kinds[i % 3], "Mesh", mats[static_cast<size_t>(i % 10)]);
      go->transform()->SetPosition({static_cast<float>(i % 50) - 25.0f, 0, static_cast<float>(i / 50) - 5.0f});
      go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
      // Picks 200 of the 2,000 meshes for the benchmark to move.
      if (i % 10 == 0) movers.push_back(go);
    }
    GameObject* canvas = GameObject::Create("Canvas", true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 300; ++i) {
      GameObject* el = GameObject::Create("El", true);
      el->transform()->SetParent(canvas->transform(), false);
      auto* rt = static_cast<RectTransform*>(el->transform());
      rt->SetAnchoredPosition({static_cast<float>(i % 15) * 70.0f - 500.0f, static_cast<float>(i / 15) * 90.0f - 900.0f});
      rt->SetSizeDelta({64, 64});
      // Gives 50 texts and 250 images. Half of the texts mix Chinese characters with digits, and
      // 50 of the images are the filled kind, so the batches are not uniform.
      if (i % 6 == 0) {
        auto* t = el->AddComponent<Text>();
        t->SetFontSize(28);
        t->SetText(i % 12 == 0 ? "得分 " + std::to_string(i) : "Lv." + std::to_string(i));
      } else {
        auto* img = el->AddComponent<Image>();
        img->SetColor(Color(1, 1, 1, 0.8f));
        if (i % 4 == 0) {
          img->SetType(Image::Type::Filled);
          img->SetFillAmount(0.6f);
        }
      }
    }
  }
};

// The benchmark function can be called several times while the library settles on an iteration
// count; the static builds the window and scene once for all those calls.
RenderBenchWorld& World() {
  static RenderBenchWorld w;
  return w;
}

void BM_RenderFrame_2000Meshes_300Ui(benchmark::State& state) {
  RenderBenchWorld& w = World();
  if (!w.ok) {
    // The skip only marks the run as failed, so the return is needed to keep eng, still null here,
    // from being used.
    state.SkipWithError(("no display for the render benchmark: " + w.error).c_str());
    return;
  }
  int frame = 0;
  double prepareMs = 0;
  for (auto _ : state) {
    // A tenth of the meshes move every frame, as a game's would.
    for (GameObject* go : w.movers) {
      // Only the height changes, between 0 and 0.1 on even and odd frames, so the meshes never
      // drift away from the grid.
      Vector3 p = go->transform()->position();
      go->transform()->SetPosition({p.x, (frame % 2) ? 0.1f : 0.0f, p.z});
    }
    w.eng->Frame(1.0 / 60);
    w.player.EndFrame();
    // Summed after EndFrame on each pass and divided by the frame count below, while the other
    // counters show the last frame only.
    prepareMs += w.player.stats().prepareMs;
    ++frame;
  }
  auto s = w.player.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["uiBatches"] = s.uiBatches;
  state.counters["culled"] = s.culled;
  // Our side of submitting (culling, sorting, UI geometry); the rest of the CPU time is the GL driver, which
  // under Mesa llvmpipe also shades vertices on this thread.
  state.counters["prepareMs"] = frame > 0 ? prepareMs / frame : 0;
}
BENCHMARK(BM_RenderFrame_2000Meshes_300Ui)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The layout's text measuring with the real font (stb_truetype), glyph metrics cached: a mixed line at three
// sizes, as a screen's texts ask for on a rebuild.
void BM_FontTextWidth(benchmark::State& state) {
  render::FontTextMeasurer m(std::make_shared<render::GlyphCache>(false));
  const std::string line = "得分 1280  Lv.12 金币 x200 The quick brown fox";
  for (int size : {28, 40, 60}) m.Width(line, nullptr, size, false, false);
  for (auto _ : state) {
    float w = 0;
    for (int size : {28, 40, 60}) w += m.Width(line, nullptr, size, false, false);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_FontTextWidth);

// The first measure with a new glyph cache: reading the font file's tables and the glyphs' metrics.
void BM_FontFirstMeasure(benchmark::State& state) {
  for (auto _ : state) {
    render::FontTextMeasurer m(std::make_shared<render::GlyphCache>(false));
    benchmark::DoNotOptimize(m.Width("得分 1280  Lv.12 金币 x200 The quick brown fox", nullptr, 40, false, false));
  }
}
BENCHMARK(BM_FontFirstMeasure);

}  // namespace

#else

// Registered under the same name as the real benchmark, so a run without the back end still lists
// it, with the reason.
void BM_RenderFrame_2000Meshes_300Ui(benchmark::State& state) {
  state.SkipWithError("the desktop back end is not built (SDL2, GL or imgui missing)");
}
BENCHMARK(BM_RenderFrame_2000Meshes_300Ui);

#endif
