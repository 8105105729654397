#include "city_ui/LevelRankingUI.h"

#include <cmath>
#include <string>

#include "city/core/EventCenter.h"
#include "city/core/EventName.h"
#include "city/core/MusicMgr.h"
#include "city/match/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace City {

void LevelRankingUI::Awake() {
  BaseUI::Awake();
  if (auto* list = GetControl<engine::Text>("RankTxt")) {
    std::string text;
    int place = 1;
    for (PlayerBase* hole : RankingMgr::Inst().GetRankingByScore())
      text += std::to_string(place++) + ". " + hole->Name() + "  " +
              std::to_string(static_cast<int>(std::lround(hole->SubScore()))) + "pts\n";
    list->SetText(text);
  }
  if (auto* close = GetControl<engine::Button>("CloseBtn")) {
    engine::Ref<LevelRankingUI> self = this;
    close->onClick.AddListener([self] {
      if (self) self->StartCoroutine(self->Leave());
    });
  }
}

engine::Coroutine LevelRankingUI::Leave() {
  co_await engine::WaitSeconds(0.5f);
  engine::Tweens::KillAll();
  UIMgr::Inst().HideAllUI();
  MusicMgr::Inst().StopAllMusic();
  EventCenter::Inst().EventTrigger(EventName::ClearLevel);
  engine::SceneManager::LoadScene("sceneMain");
}

MAW_COMPONENT_NAMED(LevelRankingUI, "City.LevelRankingUI") { c.Base<BaseUI>(); }

}  // namespace City
