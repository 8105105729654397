/*
 * A settings screen whose three switches mirror flags in the City save. Awake copies the saved
 * flags, draws the switches and wires their buttons to one shared handler, Flip, which learns from
 * member pointers which flag and button it works on. A flip goes from the screen's copy to the
 * save, is stored, and then shows on the button.
 */
#include "city_ui/SetUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace City {

void SetUI::Awake() {
  BaseUI::Awake();
  const SaveData& save = GameDataMgr::Inst().SaveData;
  soundIsOpen = save.soundIsOpen;
  shakeIsOpen = save.shakeIsOpen;
  musicIsOpen = save.musicIsOpen;
  closeBtn = GetControl<engine::Button>("CloseBtn");
  soundBtn = GetControl<engine::Button>("SoundBtn");
  shakeBtn = GetControl<engine::Button>("ShakeBtn");
  musicBtn = GetControl<engine::Button>("MusicBtn");
  ShowSwitch(soundBtn.get(), soundIsOpen);
  ShowSwitch(shakeBtn.get(), shakeIsOpen);
  ShowSwitch(musicBtn.get(), musicIsOpen);
  engine::Ref<SetUI> self = this;
  // Builds the click listener for one switch. The button is read through its member pointer at
  // click time, after the Ref check has dropped clicks that arrive once the screen is gone.
  auto flip = [self](bool SetUI::*copy, bool SaveData::*saved, engine::Ref<engine::Button> SetUI::*button) {
    return [self, copy, saved, button] {
      if (self) self->Flip(copy, saved, (self.get()->*button).get());
    };
  };
  if (soundBtn) soundBtn->onClick.AddListener(flip(&SetUI::soundIsOpen, &SaveData::soundIsOpen, &SetUI::soundBtn));
  if (shakeBtn) shakeBtn->onClick.AddListener(flip(&SetUI::shakeIsOpen, &SaveData::shakeIsOpen, &SetUI::shakeBtn));
  if (musicBtn) musicBtn->onClick.AddListener(flip(&SetUI::musicIsOpen, &SaveData::musicIsOpen, &SetUI::musicBtn));
  if (closeBtn) closeBtn->onClick.AddListener([] { UIMgr::Inst().HideUI(UIName::SetUI); });
}

void SetUI::ShowSwitch(engine::Button* button, bool isOpen) {
  if (!button) return;
  // The child marks the off state, hence the negation; a button without it is left as it is.
  if (engine::Transform* off = button->transform()->Find("IsCloseImg")) SetShown(off->gameObject(), !isOpen);
}

void SetUI::Flip(bool SetUI::*copy, bool SaveData::*saved, engine::Button* button) {
  SaveData& save = GameDataMgr::Inst().SaveData;
  // The screen's copy decides the result, not the save: if the copy is true, the flip stores false
  // whatever the save held before.
  this->*copy = !(this->*copy);
  save.*saved = this->*copy;
  GameDataMgr::Inst().SaveToLocal();
  ShowSwitch(button, save.*saved);
  // Comparing member pointers tells which switch was flipped; musicIsOpen already holds the new
  // value here.
  if (copy == &SetUI::musicIsOpen) MusicMgr::Inst().SetBKMusic(musicIsOpen, "BgMusic");
}

MAW_COMPONENT_NAMED(SetUI, "City.SetUI") {
  c.Base<BaseUI>()
      .Field("soundIsOpen", &SetUI::soundIsOpen)
      .Field("shakeIsOpen", &SetUI::shakeIsOpen)
      .Field("musicIsOpen", &SetUI::musicIsOpen)
      .Field("closeBtn", &SetUI::closeBtn)
      .Field("soundBtn", &SetUI::soundBtn)
      .Field("shakeBtn", &SetUI::shakeBtn)
      .Field("musicBtn", &SetUI::musicBtn);
}

}  // namespace City
