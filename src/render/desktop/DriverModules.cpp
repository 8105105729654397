#include "render/desktop/DriverModules.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace render {

void PinDriverModules() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        std::string n = info->dlpi_name ? info->dlpi_name : "";
        if (n.find("dri") != std::string::npos || n.find("GLX") != std::string::npos ||
            n.find("LLVM") != std::string::npos)
          static_cast<std::vector<std::string>*>(data)->push_back(n);
        return 0;
      },
      &names);
  for (const auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace render

// Under the sanitizers: the system's D-Bus and GL driver keep small allocations for the life of the process
// (made once when a display is opened). They are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n";
}
