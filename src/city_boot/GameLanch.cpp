#include "city_boot/GameLanch.h"

#include <memory>
#include <vector>

#include "city_boot/Procedures.h"
#include "city_foundation/ResLoaders.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Application.h"
#include "engine/fsm/FsmManager.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/ProcedureManager.h"

namespace City {

namespace {
constexpr int kTargetFrameRate = 60;
}

void GameLanch::Awake() {
  using namespace Core::Procedure;
  engine::Input::SetMultiTouchEnabled(false);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  GameDataMgr::Inst().GetFromLocal();
  ResourceMgr::Inst().loaderBase = ResLoaderFactory::Create(LoaderType::AB);
  classic::ProcedureManager& procedures = classic::ProcedureManager::Instance();
  // Shared with the classic side and kept across scene loads: the classic machine is still in it.
  procedures.Shutdown();
  std::vector<std::unique_ptr<engine::fsm::ProcedureBase>> list;
  list.push_back(std::make_unique<CityProce_Launch>());
  list.push_back(std::make_unique<CityProce_PreLoad>());
  list.push_back(std::make_unique<CityProce_Meun>());
  list.push_back(std::make_unique<CityProce_MainGame>());
  procedures.Initialize(std::make_unique<engine::fsm::FsmManager>(), std::move(list));
  procedures.StartProcedure<CityProce_Launch>();
}

void GameLanch::Update() { classic::ProcedureManager::Instance().Update(1.0f, 1.0f); }

std::string GameLanch::curProcedure() const { return CurrentProcedureName(); }

std::string CurrentProcedureName() { return classic::ProcedureManager::Instance().currentProcedureName(); }

MAW_COMPONENT_NAMED(GameLanch, "City.GameLanch") {
  c.Property("curProcedure", &GameLanch::curProcedure, [](GameLanch&, const std::string&) {});
}

}  // namespace City
