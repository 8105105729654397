#pragma once
#include <string>

#include "engine/fsm/ProcedureManager.h"
#include "foundation/Singletons.h"

namespace classic {

// The game's procedure manager: one per process, shut down and initialised again by each boot.
//   ProcedureManager::Instance().ChangeProcedure<Procedure_MainGame>();
class ProcedureManager : public engine::fsm::ProcedureManager, public BaseManager<ProcedureManager> {
 public:
  ProcedureManager() = default;

  // The current procedure's class name without namespaces ("Procedure_MainGame"); empty without one.
  std::string currentProcedureName() const;
};

}  // namespace classic
