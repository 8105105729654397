#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Readable names of C++ types, the one place that demangles them.
// TypeName(typeid(City::ABLoader)) == "City::ABLoader"; a name that cannot be demangled stays as the compiler
// wrote it.
std::string TypeName(std::type_index type);
// Without the namespaces: "ABLoader".
std::string UnqualifiedTypeName(std::type_index type);
// The namespaces joined by dots: "City.ABLoader".
std::string DottedTypeName(std::type_index type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}
template <class T>
std::string UnqualifiedTypeName() {
  return UnqualifiedTypeName(typeid(T));
}

}  // namespace engine
