/*
 * Plays the part of the classic screens for a bot run by making the calls they would make on the
 * save, the shared run state and the event bus. A run goes through OpenMenu, TouchPlayField,
 * StartRun and finally CloseResults. In between, a gameOver event sets a due time, and Tick,
 * called every frame, turns that into one runCamera event.
 */
#include "app/bots/ClassicScreenStandIn.h"

#include "classic/Common.h"
#include "classic/FireInfo.h"
#include "classic/LevelModel.h"
#include "classic/PathData.h"
#include "classic_ui/EventMgr.h"
#include "classic_ui/EventName.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/Time.h"
#include "shell/GameLocalMgr.h"
#include "shell/ProcedureManager.h"
#include "shell/Procedure_MainGame.h"

namespace app {

using classic::Common;
using classic::EventMgr;
using classic::EventName;
using classic::GameLocalMgr;

ClassicScreenStandIn::ClassicScreenStandIn() = default;

ClassicScreenStandIn::~ClassicScreenStandIn() {
  // The handler is bound to this object, so it must come off the bus before the object goes.
  // HasInstance keeps the destructor from asking for a manager that no longer exists.
  if (listening_ && EventMgr::HasInstance())
    EventMgr::Instance()->RemoveListener(EventName::gameOver, classic::event_handler(this, &ClassicScreenStandIn::OnGameOver));
}

void ClassicScreenStandIn::OpenMenu() {
  // The menu opens once per run, so the flag keeps gameOver from being handled twice.
  if (!listening_) {
    EventMgr::Instance()->AddListener(EventName::gameOver, classic::event_handler(this, &ClassicScreenStandIn::OnGameOver));
    listening_ = true;
  }
  Common& common = Common::Instance();
  const GameLocalMgr& save = GameLocalMgr::Instance();
  common.initMessage();
  // With 5 extra seconds and timer level 3 the run lasts 5 + 3 + 20 = 28. StartRun zeroes the
  // extra time later, so it counts for one run.
  common._gameTimer = common._addTimer + save.TimerLevel() + 20;
  common._bodySize = static_cast<float>(save.SizeLevel() + 1);
  EventMgr::Instance()->Emit(EventName::updateGameBody);
  EventMgr::Instance()->Emit(EventName::updateHoleSkin, save.holeIndex());
}

void ClassicScreenStandIn::TouchPlayField() {
  classic::ProcedureManager::Instance().ChangeProcedure<classic::Procedure_MainGame>();
}

void ClassicScreenStandIn::StartRun() {
  Common& common = Common::Instance();
  common._isSkinTrial = false;
  common._isGame = true;
  common._addTimer = 0;
}

void ClassicScreenStandIn::FireRequest(int kind) {
  EventMgr::Instance()->Emit(EventName::ClickUIFire,
                             classic::FireInfo(kind, classic::PathData::GetObstacleNameByEatArrIndex(kind)));
}

void ClassicScreenStandIn::CloseResults() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  // The finished stage must be read before SetPreLevelModel overwrites it below.
  auto finished = classic::LevelUtils::GetLevelModel(save.PreLevelModel());
  if (finished == classic::LevelModel::Track) EventMgr::Instance()->Emit(EventName::overGameEnd);
  if (finished == classic::LevelModel::Boss) EventMgr::Instance()->Emit(EventName::BossGameEnd);
  save.SetPreLevelModel(save.CurLevelModel());
  save.SetGameOverCount(save.GameOverCount() + 1);
  save.SaveToLocal();
  classic::UIMgr::Instance()->RemoveAllViews();
  classic::UIMgr::Instance()->ShowUIView("UI_Main");
}

void ClassicScreenStandIn::Tick(double now) {
  if (runCameraAt_ < 0 || now < runCameraAt_) return;
  // Cleared before the emit, so the event goes out once and a time set by a listener is not wiped.
  runCameraAt_ = -1;
  EventMgr::Instance()->Emit(EventName::runCamera);
}

void ClassicScreenStandIn::OnGameOver(const std::string&, const std::any&) {
  runCameraAt_ = engine::Time::time() + kBannerSeconds;
}

}  // namespace app
