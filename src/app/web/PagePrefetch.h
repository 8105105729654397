#pragma once
#include <functional>
#include <string>

namespace app {

// The pages fetched into the pages folder before a run starts, for a start scene that reads them at once: every
// scene but the classic one, whose loading screen fetches them through the page manager's web start-up. The game
// then reads them as on a device. One fetch at a time, the main page first (its manifest names the rest); the
// frames wait, so a run reads the same whatever the network's speed.
class PagePrefetch {
 public:
  using Done = std::function<void(const std::string& error)>;  // empty error: every page is in the folder
  // From the site the page manager's web start-up fetches them from.
  static void Start(const std::string& folder, Done done);
};

}  // namespace app
