#pragma once
#include <array>
#include <memory>
#include <vector>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace classic {

// "UI_Shop", the hole skins on three tabs of six: diamonds buy a skin, an owned skin that is selected goes on
// the hole at once, the selected skin plays as a preview, and a video gives a diamond. It opens on the saved
// skin's tab and returns to a new menu.
class UI_Shop_Ctrl : public UI_ctrl {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kNoTab = -999;
  static constexpr std::array<const char*, 3> kTabs{"Down_Root/Btn_Noob", "Down_Root/Btn_Pro", "Down_Root/Btn_Hacker"};
  static constexpr std::array<const char*, 3> kTabBackgrounds{"shop_Bg1", "shop_Bg2", "shop_Bg3"};

  engine::Ref<engine::Text> CoinNum, DiamaonNum;
  engine::Ref<engine::Image> Image_AniIcon;
  engine::Ref<engine::GameObject> Root_Commodity;
  engine::Ref<engine::Button> Btn_return, Btn_Noob, Btn_Pro, Btn_Hacker, Btn_videoGet;
  std::vector<bool> holeLockList;
  int holeIndex = 0;
  int curType = kNoTab;
  std::vector<std::shared_ptr<engine::Sprite>> sprit_arr;
  float tim = 0;
  float waittim = 0.1f;
  int index = 0;

  void OnCreate() override;
  void ResetText() override;

  // Previews the skin; an owned one is also highlighted, saved and put on the hole (during a trial the saved
  // skin is only previewed).
  void SelectHole(int index);
  // Buys the skin of the slot on the open tab when the diamonds suffice (silently nothing otherwise).
  void PurchaseItem(int slot);
  // The open tab's slots: icons, prices of skins not owned, and their pop-in.
  void updateItem();
  // Opens the saved skin's tab and selects it.
  void updateSelect();
  void updateProperty();
  // What the tab button t does (also when the shop opens on a tab).
  void OpenTab(int t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::GameObject* Slot(int slot) const;
  int SkinCount() const;
  engine::Coroutine PopIn();

  engine::CoroutineHandle popIn_{};
};

}  // namespace classic
