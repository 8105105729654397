#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace City {

// The level list: one LevelItem per level row (select an unlocked level, or buy the first one with diamonds
// when it is locked), the diamonds, and the way back to the menu.
class WorldUI : public BaseUI {
 public:
  engine::Ref<engine::ScrollRect> levelSr;
  engine::Ref<engine::VerticalLayoutGroup> verticalLayout;
  int levelCount = 0;
  int levelCol = 1;
  engine::Ref<engine::Text> diamonTxt;
  engine::Ref<engine::Button> closeBtn;

  void Show() override;

  // (row height + layout spacing) x rows + the top inset: the rows' extent with the spacing as the bottom gap.
  static float ContentHeight(const engine::VerticalLayoutGroup& layout, float rowHeight, int count);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateRows();
  void RefreshDiamonds();
};

}  // namespace City
