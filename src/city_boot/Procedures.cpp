/*
 * Carries City from launch to a running match as steps of one state machine. The launch step
 * changes state itself; the preload only builds objects and leaves the next change to the game
 * root it makes.
 */
#include "city_boot/Procedures.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace City::Core::Procedure {

void CityProce_Launch::OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ChangeState<CityProce_PreLoad>(owner);
}

void CityProce_PreLoad::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  UIMgr::Inst().ShowUI(UIName::MainUI, UI_Layer::Bot);
  CreateGameRoot();
}

void CityProce_PreLoad::CreateGameRoot() {
  auto tmpl = ResourceMgr::Inst().Request<engine::Template>("prefabs", "CityGameRoot",
                                                             "Assets/PackageBundleAssest/Gulpvale/", "CityGameRoot");
  // Nothing else in this procedure changes state, so without the template the machine stays in the
  // preload with the menu showing.
  if (!tmpl) {
    engine::Debug::LogError("CityProce_PreLoad: the game root CityGameRoot is missing from the page \"prefabs\"");
    return;
  }
  engine::GameObject* root = engine::Object::Instantiate(tmpl);
  root->AddComponent("City.GameRootCtrl");
}

void CityProce_MainGame::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // With the switch off and no music source made yet, this call creates nothing.
  MusicMgr::Inst().SetBKMusic(GameDataMgr::Inst().SaveData.musicIsOpen, "BgMusic");
  // Listeners run inside this call, so they have finished when OnEnter returns.
  EventCenter::Inst().EventTrigger(EventName::StartLevel);
}

}  // namespace City::Core::Procedure
