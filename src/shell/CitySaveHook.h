#pragma once
#include <functional>

namespace classic {

// The classic boot also loads the City mode's save record. The City side registers how (its save manager's
// GetFromLocal) from a static initialiser; until it does, the boot's call does nothing.
class CitySaveHook {
 public:
  using Loader = std::function<void()>;
  // An empty loader removes the registration.
  static void Register(Loader loader);
  static bool IsRegistered();
  static void GetFromLocal();
};

}  // namespace classic
