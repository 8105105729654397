// Cost of the UI per frame at the size of the game's screens: a canvas of a few hundred elements with a
// scrolling grid, lists and texts. The pass before events (canvas placement, positions, layout), a ray cast
// under the pointer, a whole engine frame with the pointer hovering, the draw list, and text layout.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

GameObject* Child(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, true);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

// A screen: a grid of `cells` items (image, icon, label, button each) and a vertical list of rows beside it.
void BuildScreen(int cells) {
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  GameObject* grid = Child("Grid", canvas, {0, 200}, {900, 1200});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->SetCellSize({200, 240});
  g->SetSpacing({20, 20});
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->SetConstraintCount(4);
  grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < cells; ++i) {
    GameObject* item = Child("Item", grid, {}, {200, 240});
    item->AddComponent<Image>();
    Child("Icon", item, {0, 30}, {120, 120})->AddComponent<Image>();
    Child("Label", item, {0, -80}, {180, 40})->AddComponent<Text>()->SetText("第" + std::to_string(i) + "关 Level");
    Child("Buy", item, {0, -100}, {160, 50})->AddComponent<Button>();
  }
  GameObject* list = Child("List", canvas, {0, -700}, {900, 400});
  list->AddComponent<VerticalLayoutGroup>()->SetSpacing(8);
  for (int i = 0; i < 10; ++i) Child("Row", list, {}, {900, 32})->AddComponent<Text>()->SetText("<b>12</b> pts");
}

struct World {
  Engine engine;
  World(int cells) {
    Debug::SetConsoleEnabled(false);
    BuildScreen(cells);
    engine.Frame(1.0 / 60);
  }
};

void BM_UiPassBeforeEvents(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  UiSystem& ui = UiSystem::Get();
  for (auto _ : state) ui.UpdateCanvases();
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UiPassBeforeEvents)->Arg(50)->Arg(200);

void BM_UiRaycastUnderPointer(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({300, 1200}));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UiRaycastUnderPointer)->Arg(50)->Arg(200);

void BM_UiFrameWithHoveringPointer(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  InputEvent move;
  move.kind = InputEvent::Kind::PointerMove;
  int n = 0;
  for (auto _ : state) {
    move.position = {300.0f + static_cast<float>(n++ % 50), 1200.0f};
    w.engine.input().Push(move);
    w.engine.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_UiFrameWithHoveringPointer)->Arg(50)->Arg(200);

void BM_UiBuildDrawList(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Get().BuildDrawList());
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UiBuildDrawList)->Arg(200);

void BM_UiTextLayoutParagraph(benchmark::State& state) {
  Engine engine;
  GameObject* go = GameObject::Create("Text", true);
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({600, 800});
  auto* text = go->AddComponent<Text>();
  text->SetFontSize(32);
  std::string para;
  for (int i = 0; i < 20; ++i) para += "swallow <color=#FFCC00>everything</color> 吞噬一切 ";
  int n = 0;
  for (auto _ : state) {
    text->SetText(para + std::to_string(n++));  // a new text each time: no cached layout
    benchmark::DoNotOptimize(text->layout().lines.size());
  }
}
BENCHMARK(BM_UiTextLayoutParagraph);

}  // namespace
