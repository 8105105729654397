// assets/Scenes/build.json, any text: the build list of scene names (entries that are no text skipped), or an
// empty one with the fault in the log. Build indices and names answer each other.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

MAW_FUZZ_TARGET(buildlist) {
  maw::fuzz::QuietEngine();
  const std::string root = engine::Resources::root();
  maw::fuzz::WriteScratch("BuildList/Scenes/build.json", maw::fuzz::Text(data, size));
  {
    // The list is read once per engine, from its assets folder.
    engine::EngineConfig config;
    config.assetsDir = maw::fuzz::ScratchDir() + "/BuildList";
    engine::Engine run(config);
    for (int i = 0; i < 64; ++i) {
      std::string name = engine::SceneManager::SceneNameByBuildIndex(i);
      if (name.empty()) break;
    }
    engine::SceneManager::SceneNameByBuildIndex(-1);
  }
  // The engine pointed the built-in resources at its folder; the next input starts from where this one did.
  if (engine::Resources::root() != root) engine::Resources::SetRoot(root);
}
