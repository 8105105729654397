/*
 * Turns a runtime type index into readable text with the C++ ABI demangler; the unqualified and
 * dotted forms are then derived from that full name by text search.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle hands back a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string UnqualifiedTypeName(std::type_index type) {
  std::string n = TypeName(type);
  size_t colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

std::string DottedTypeName(std::type_index type) {
  std::string n = TypeName(type);
  std::string out;
  out.reserve(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    if (n.compare(i, 2, "::") == 0) {
      out += '.';
      // Skips the second colon, so "A::B" becomes "A.B".
      ++i;
    } else {
      out += n[i];
    }
  }
  return out;
}

}  // namespace engine
