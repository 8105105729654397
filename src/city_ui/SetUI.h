#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace City {

struct SaveData;

// The City settings over the menu: music, sound and vibration switches, each written to the City save at
// once (a red mark, "IsCloseImg", on a switch that is off). The music switch mutes or restores the music now;
// the sound switch applies from the next sound.
class SetUI : public BaseUI {
 public:
  bool soundIsOpen = true, shakeIsOpen = true, musicIsOpen = true;
  engine::Ref<engine::Button> closeBtn, soundBtn, shakeBtn, musicBtn;

 protected:
  void Awake() override;

 private:
  // The screen's copy flipped and written to the save at once; the button shows the saved value.
  void Flip(bool SetUI::*copy, bool SaveData::*saved, engine::Button* button);
  static void ShowSwitch(engine::Button* button, bool isOpen);
};

}  // namespace City
