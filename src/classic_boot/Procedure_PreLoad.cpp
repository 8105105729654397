/*
 * Holds the game on the loading screen until two independent signals are in: the screen's isOver
 * and the callback of the page manager's init. OnEnter starts both, and OnUpdate polls them each
 * frame, so they may finish in either order.
 */
#include "classic_boot/Procedure_PreLoad.h"

#include "classic_boot/Procedure_Meun.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_Loading_Ctrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "foundation/ResMgr.h"
#include "resources/ABPageMgr.h"

namespace classic {

Procedure_PreLoad::Procedure_PreLoad() : alive_(std::make_shared<bool>(true)) {}
Procedure_PreLoad::~Procedure_PreLoad() { *alive_ = false; }

// A null _loadingUi alone counts as not finished; only loadingFailed_ lets the preload pass
// without a screen.
bool Procedure_PreLoad::loadingShown() const { return loadingFailed_ || (_loadingUi && _loadingUi->isOver); }

void Procedure_PreLoad::OnEnter(engine::fsm::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  _loadingUi = UIMgr::Instance()->ShowUIView<UI_Loading_Ctrl>("UI_Loading", "");
  if (!_loadingUi) {
    engine::Debug::LogError("The loading screen UI_Loading could not be shown; the preload goes on without it");
    loadingFailed_ = true;
  }
  // The callback captures a raw this, so it tests the flag first. The weak pointer does not keep
  // the flag alive: once the procedure is gone, lock gives null and isOpen is left untouched.
  std::weak_ptr<bool> alive = alive_;
  ABPageMgr::Instance()->init([this, alive] {
    if (auto a = alive.lock(); a && *a) isOpen = true;
  });
}

void Procedure_PreLoad::OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  curProcedureOwner = &owner;
  if (!loadingShown() || !isOpen) return;
  // Must come before the state change; afterwards it would also remove the menu's UI_Main.
  UIMgr::Instance()->RemoveAllViews();
  ChangeState<Procedure_Meun>(owner);
  CreateGameRoot();
}

void Procedure_PreLoad::CreateGameRoot() {
  auto tmpl = ResMgr::Instance()->GetAssetCache<engine::Template>(kGameRootPath);
  if (!tmpl) {
    engine::Debug::LogError(std::string("The level root template ") + kGameRootPath + " is missing");
    return;
  }
  engine::GameObject* root = engine::Object::Instantiate(tmpl);
  root->AddComponent("GameRootCtrl");
}

void Procedure_PreLoad::OnLeave(engine::fsm::ProcedureOwner& owner, bool isShutdown) {
  ProcedureBase::OnLeave(owner, isShutdown);
  // Also covers a shutdown in mid-loading, when OnUpdate has not yet cleared the views.
  UIMgr::Instance()->RemoveAllViews();
}

}  // namespace classic
