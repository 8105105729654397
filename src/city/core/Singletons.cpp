#include "city/core/Singletons.h"

#include <cxxabi.h>

#include <cstdlib>

namespace City {

// Demangles a C++ type name and joins its parts with dots.
std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // If demangling fails, the raw name is used.
  std::string n = status == 0 && d ? d : type.name();
  // __cxa_demangle allocates with malloc, so the caller frees the buffer.
  std::free(d);
  std::string out;
  for (size_t i = 0; i < n.size(); ++i) {
    if (n.compare(i, 2, "::") == 0) {
      out += '.';
      ++i;
    } else {
      out += n[i];
    }
  }
  return out;
}

}  // namespace City
