/*
 * Boots the classic mode from Awake in a fixed order: engine options, save records, services, UI
 * and procedures. The services must exist before UIMgr's init and the first procedure, which reach
 * them through their singleton instances; Procedure_Launch, for one, uses LocalizationMgr as soon
 * as it is entered. After that Update just ticks the shared ProcedureManager.
 */
#include "classic_boot/GameLanch.h"

#include <memory>
#include <vector>

#include "classic_boot/Procedure_Launch.h"
#include "classic_boot/Procedure_MainGame.h"
#include "classic_boot/Procedure_Meun.h"
#include "classic_boot/Procedure_PreLoad.h"
#include "classic_ui/LocalizationMgr.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/Application.h"
#include "engine/fsm/FsmManager.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/CitySaveHook.h"
#include "foundation/EventMgr.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ProcedureManager.h"
#include "foundation/ResMgr.h"
#include "foundation/SoundMgr.h"
#include "resources/PoolMgr.h"

namespace classic {

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void GameLanch::Awake() {
  SingletonAutoMono<GameLanch>::Awake();
  // A second instance must stop here: going on would add another set of managers and make
  // StartProcedures shut down the machine that is already running.
  if (isDuplicate()) return;
  engine::Input::SetMultiTouchEnabled(false);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  GameLocalMgr::Instance().GetFromLocal();
  CitySaveHook::GetFromLocal();
  CreateServices();
  UIMgr::Instance()->init();
  StartProcedures();
}

void GameLanch::CreateServices() {
  AddManager<ResMgr>();
  AddManager<SoundMgr>();
  AddManager<EventMgr>();
  AddManager<UIMgr>();
  AddManager<LocalizationMgr>();
  AddManager<PoolMgr>();
}

void GameLanch::StartProcedures() {
  ProcedureManager& procedures = ProcedureManager::Instance();
  // The manager outlives scenes: a reload would otherwise find the previous machine.
  procedures.Shutdown();
  // The manager takes ownership of this list. A procedure named in StartProcedure or ChangeState
  // has to be in it, so a new one must be added here as well.
  std::vector<std::unique_ptr<engine::fsm::ProcedureBase>> list;
  list.push_back(std::make_unique<Procedure_Launch>());
  list.push_back(std::make_unique<Procedure_PreLoad>());
  list.push_back(std::make_unique<Procedure_Meun>());
  list.push_back(std::make_unique<Procedure_MainGame>());
  procedures.Initialize(std::make_unique<engine::fsm::FsmManager>(), std::move(list));
  procedures.StartProcedure<Procedure_Launch>();
}

// Fixed values: no procedure reads the elapsed time.
void GameLanch::Update() { ProcedureManager::Instance().Update(1.0f, 1.0f); }

std::string GameLanch::curProcedure() const { return ProcedureManager::Instance().currentProcedureName(); }

MAW_COMPONENT(GameLanch) {
  // The empty setter ignores writes, so loading or editing the property cannot change the
  // procedure.
  c.Property("curProcedure", &GameLanch::curProcedure, [](GameLanch&, const std::string&) {});
}

}  // namespace classic
