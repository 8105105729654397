/*
 * Gives a runtime type_info the same dotted name that FullTypeName<T>() gives T.
 */
#include "city_foundation/Singletons.h"

#include "engine/core/TypeName.h"

namespace City {

std::string FullTypeName(const std::type_info& type) { return engine::DottedTypeName(type); }

}  // namespace City
