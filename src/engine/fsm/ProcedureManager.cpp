/*
 * Wraps one state machine named "Procedure" that can be made, driven and torn down repeatedly over
 * this object's life. Initialize checks the list, has an FsmManager build the machine and keeps a
 * pointer to it; StartProcedure enters the first state, and Update and the ChangeProcedure
 * overloads forward to the machine. A non-null fsm_ means initialised, and methods test it before
 * touching the machine. Shutdown clears it, after which Initialize may be called again.
 */
#include "engine/fsm/ProcedureManager.h"

#include "engine/fsm/Fsm.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/FsmManager.h"
#include "engine/fsm/ProcedureBase.h"

namespace engine::fsm {

namespace {

constexpr const char* kFsmName = "Procedure";

std::vector<std::unique_ptr<FsmState>> CheckedStates(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  if (procedures.empty()) throw FsmError("Procedure list is empty.");
  std::vector<std::type_index> seen;
  std::vector<std::unique_ptr<FsmState>> states;
  for (auto& procedure : procedures) {
    if (!procedure) throw FsmError("Procedure is invalid.");
    // typeid on a reference to a polymorphic object gives its dynamic type, so two different
    // subclasses pass while two objects of the same class are refused.
    const ProcedureBase& state = *procedure;
    std::type_index type(typeid(state));
    for (const auto& t : seen) {
      if (t == type) throw FsmError("Procedure type is given twice.");
    }
    seen.push_back(type);
    states.push_back(std::move(procedure));
  }
  return states;
}

}  // namespace

ProcedureManager::ProcedureManager() = default;
// Defaulted here, where FsmManager is a complete type, because destroying ownedFsmManager_ needs
// its definition.
ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::Initialize(FsmManager& fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  if (fsm_) throw FsmError("Procedure manager is already initialized.");
  fsm_ = &fsmManager.CreateFsm(kFsmName, CheckedStates(std::move(procedures)));
  fsmManager_ = &fsmManager;
}

void ProcedureManager::Initialize(std::unique_ptr<FsmManager> fsmManager,
                                  std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  if (fsm_) throw FsmError("Procedure manager is already initialized.");
  if (!fsmManager) throw FsmError("State machine manager is invalid.");
  Initialize(*fsmManager, std::move(procedures));
  // Ownership is taken only once the machine exists. If creation throws, the parameter still owns
  // the manager and frees it, and fsm_ stays null.
  ownedFsmManager_ = std::move(fsmManager);
}

void ProcedureManager::RequireInitialized() const {
  if (!fsm_) throw FsmError("Procedure manager is not initialized.");
}

void ProcedureManager::StartProcedure(std::type_index type) {
  RequireInitialized();
  if (!fsm_->GetState(type)) throw FsmError("Procedure type is not in the procedure list.");
  if (fsm_->isRunning()) throw FsmError("Procedure manager has already started.");
  fsm_->Start(type);
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (fsm_) fsm_->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureManager::ChangeProcedure(std::type_index type) {
  RequireInitialized();
  if (!fsm_->GetState(type)) throw FsmError("Procedure type is not in the procedure list.");
  if (!fsm_->isRunning()) throw FsmError("Procedure manager has not started.");
  fsm_->ChangeState(type);
}

void ProcedureManager::ChangeProcedure(std::string_view className) {
  RequireInitialized();
  FsmState* state = fsm_->FindStateByClassName(className);
  if (!state) throw FsmError("Procedure type is not in the procedure list.");
  // The type overload makes the started check, so a name lookup obeys the same rules.
  ChangeProcedure(typeid(*state));
}

void ProcedureManager::Shutdown() {
  if (!fsm_) return;
  if (fsm_->isBusy()) throw FsmError("Procedure manager cannot shut down from inside a procedure.");
  Fsm* fsm = fsm_;
  FsmManager* manager = fsmManager_;
  std::unique_ptr<FsmManager> owned = std::move(ownedFsmManager_);
  // The fields are cleared before DestroyFsm, so this object is already uninitialised while the
  // shutdown hooks run, and stays so if one throws. The local owned keeps an owned manager alive
  // until that call has ended.
  fsm_ = nullptr;
  fsmManager_ = nullptr;
  manager->DestroyFsm(*fsm);
}

ProcedureBase* ProcedureManager::currentProcedure() const {
  // The downcast holds because the machine's states all came through CheckedStates, which accepts
  // ProcedureBase objects only.
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->currentState()) : nullptr;
}

float ProcedureManager::currentProcedureTime() const { return fsm_ ? fsm_->currentStateTime() : 0.0f; }

ProcedureBase* ProcedureManager::GetProcedure(std::type_index type) const {
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->GetState(type)) : nullptr;
}

}  // namespace engine::fsm
