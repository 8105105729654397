/*
 * Reports the current procedure by the run-time type of the object behind the base pointer, so the
 * derived class gives the name.
 */
#include "foundation/ProcedureManager.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/fsm/ProcedureBase.h"

namespace classic {

std::string ProcedureManager::currentProcedureName() const {
  engine::fsm::ProcedureBase* p = currentProcedure();
  return p ? engine::UnqualifiedTypeName(typeid(*p)) : std::string();
}

}  // namespace classic
