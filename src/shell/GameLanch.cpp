/*
 * Boots the classic game from one scene component, then drives its procedure machine frame by
 * frame. Awake runs the boot steps in a fixed order: engine options, saved records, service
 * objects, the UI, and the procedures last. The machine belongs to the ProcedureManager singleton
 * and not to this component, so starting it, ticking it and reporting the current procedure all go
 * through that shared instance.
 */
#include "shell/GameLanch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "classic_ui/EventMgr.h"
#include "classic_ui/LocalizationMgr.h"
#include "classic_ui/SoundMgr.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/Application.h"
#include "engine/fsm/FsmManager.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "resources/PoolMgr.h"
#include "resources/ResMgr.h"
#include "shell/CitySaveHook.h"
#include "shell/GameLocalMgr.h"
#include "shell/ProcedureManager.h"
#include "shell/Procedure_Launch.h"
#include "shell/Procedure_MainGame.h"
#include "shell/Procedure_Meun.h"
#include "shell/Procedure_PreLoad.h"

namespace classic {

namespace {
constexpr int kTargetFrameRate = 60;

// typeid on the reference gives the procedure's runtime class, so classic::Procedure_Meun comes
// out as "Procedure_Meun". If demangling fails, the raw type name is used instead.
std::string ClassNameOf(const engine::fsm::ProcedureBase& p) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(p).name(), nullptr, nullptr, &status);
  std::string n = status == 0 && d ? d : typeid(p).name();
  // __cxa_demangle returns a malloc'd buffer; n already holds a copy, and freeing null after a
  // failure does nothing.
  std::free(d);
  size_t colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}
}  // namespace

void GameLanch::Awake() {
  SingletonAutoMono<GameLanch>::Awake();
  // The base Awake has to run before this test. A duplicate that went on would add a second set of
  // services and shut down the machine that is already running.
  if (isDuplicate()) return;
  engine::Input::SetMultiTouchEnabled(false);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  GameLocalMgr::Instance().GetFromLocal();
  CitySaveHook::GetFromLocal();
  CreateServices();
  // Runs after CreateServices, which adds the UIMgr component, and before the first procedure
  // starts.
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
  std::vector<std::unique_ptr<engine::fsm::ProcedureBase>> list;
  list.push_back(std::make_unique<Procedure_Launch>());
  list.push_back(std::make_unique<Procedure_PreLoad>());
  list.push_back(std::make_unique<Procedure_Meun>());
  list.push_back(std::make_unique<Procedure_MainGame>());
  // Ownership of the list moves to the manager, so the list must not be used after this call.
  procedures.Initialize(std::make_unique<engine::fsm::FsmManager>(), std::move(list));
  procedures.StartProcedure<Procedure_Launch>();
}

// Fixed values: no procedure reads the elapsed time.
void GameLanch::Update() { ProcedureManager::Instance().Update(1.0f, 1.0f); }

std::string GameLanch::curProcedure() const {
  engine::fsm::ProcedureBase* p = ProcedureManager::Instance().currentProcedure();
  return p ? ClassNameOf(*p) : std::string();
}

MAW_COMPONENT(GameLanch) {
  // The empty setter drops whatever is written to the property, which keeps it read-only.
  c.Property("curProcedure", &GameLanch::curProcedure, [](GameLanch&, const std::string&) {});
}

}  // namespace classic
