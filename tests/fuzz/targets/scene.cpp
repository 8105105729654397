// A scene file with any content, read and built as a load would (inactive, then taken down): or TemplateError.
// Templates and assets it names come from the game's own resources.
#include <filesystem>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"

MAW_FUZZ_TARGET(scene) {
  engine::Engine& eng = maw::fuzz::QuietEngine();
  static const std::string assets = [&] {
    // A content folder of its own for the scene file; the rest is the game's.
    namespace fs = std::filesystem;
    std::string real = engine::EngineConfig::DefaultAssetsDir();
    std::string dir = maw::fuzz::ScratchDir() + "/SceneAssets";
    fs::create_directories(dir + "/Scenes");
    std::error_code ec;
    fs::create_directory_symlink(real + "/ProjectSettings", dir + "/ProjectSettings", ec);
    fs::create_directory_symlink(real + "/Resources", dir + "/Resources", ec);
    return dir;
  }();
  maw::fuzz::WriteScratch("SceneAssets/Scenes/fuzz.scene.json", maw::fuzz::Text(data, size));
  std::string saved = eng.config().assetsDir;
  std::string root = engine::Resources::root();
  eng.mutableConfig().assetsDir = assets;
  if (root != assets + "/Resources") engine::Resources::SetRoot(assets + "/Resources");
  try {
    engine::SceneManager::ValidateScene("fuzz");
  } catch (const engine::TemplateError&) {
  }
  eng.mutableConfig().assetsDir = saved;
}
