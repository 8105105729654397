#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GridLayoutGroup;
class ScrollRect;
class Text;
}  // namespace engine

namespace City {

// The skins store: one ClassicHoleItem per skin row in a three-column grid, the coins and diamonds, and the
// way back to the menu.
class HoleUI : public BaseUI {
 public:
  engine::Ref<engine::ScrollRect> classicSr;
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  int classicCount = 0;
  float classicCol = 3;
  engine::Ref<engine::Text> coinTxt, diamonTxt;
  engine::Ref<engine::Button> closeBtn;

  void Show() override;

  // (cell height + vertical spacing) x the grid rows + the top inset.
  static float ContentHeight(const engine::GridLayoutGroup& grid, int count, float columns);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateItems();
  void RefreshCounters();
};

}  // namespace City
