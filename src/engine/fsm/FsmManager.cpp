/*
 * Owns a list of state machines and finds them by a linear search on name. Creation checks the
 * name, builds and initialises the machine, and only then stores it; destruction unlinks it before
 * shutting it down. The references and pointers handed out stay owned here and end with
 * DestroyFsm.
 */
#include "engine/fsm/FsmManager.h"

#include <algorithm>

#include "engine/fsm/Fsm.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/FsmState.h"

namespace engine::fsm {

FsmManager::FsmManager() = default;
// Defined here, where Fsm is a complete type, because the unique_ptrs in fsms_ must be able to
// delete it.
FsmManager::~FsmManager() = default;

Fsm& FsmManager::CreateFsm(std::string name, std::vector<std::unique_ptr<FsmState>> states) {
  if (HasFsm(name)) throw FsmError("A state machine with this name already exists.");
  std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), std::move(states)));
  // Runs before the push, so a throw from Init frees the machine and leaves the list unchanged.
  fsm->Init();
  fsms_.push_back(std::move(fsm));
  return *fsms_.back();
}

Fsm* FsmManager::GetFsm(std::string_view name) const {
  for (const auto& fsm : fsms_) {
    if (fsm->name() == name) return fsm.get();
  }
  return nullptr;
}

void FsmManager::DestroyFsm(Fsm& fsm) {
  auto it = std::find_if(fsms_.begin(), fsms_.end(), [&](const auto& p) { return p.get() == &fsm; });
  if (it == fsms_.end()) throw FsmError("State machine does not belong to this manager.");
  if (fsm.isBusy()) throw FsmError("State machine cannot be destroyed while one of its states is running.");
  // Out of the list first: the machine is gone even if a shutdown hook throws.
  std::unique_ptr<Fsm> owned = std::move(*it);
  fsms_.erase(it);
  owned->Shutdown();
}

bool FsmManager::DestroyFsm(std::string_view name) {
  Fsm* fsm = GetFsm(name);
  if (!fsm) return false;
  DestroyFsm(*fsm);
  return true;
}

}  // namespace engine::fsm
