// A page file with any bytes: loaded, every asset in it read through the loaders (images, sounds, templates,
// texts, the manifest ...), then unloaded. A damaged page or asset is none, with a log line.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/ZipArchive.h"

MAW_FUZZ_TARGET(page) {
  maw::fuzz::QuietEngine();
  std::string bytes = maw::fuzz::Text(data, size);
  try {
    engine::ZipArchive zip(bytes);
    for (const std::string& name : zip.fileNames()) zip.Read(name);
  } catch (const std::runtime_error&) {
  }
  std::string path = maw::fuzz::WriteScratch("Pages/fuzzpage", bytes);
  std::shared_ptr<engine::AssetBundle> page = engine::AssetBundle::LoadFromFile(path);
  if (!page) return;
  for (const std::string& name : page->GetAllAssetNames()) {
    // By relative path without its extension, as callers name assets.
    size_t slash = name.rfind('/');
    size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    page->LoadAssetWithSubAssets(name.substr(0, dot), typeid(engine::Asset));
  }
  page->LoadAllAssets();
  page->Unload(true);
}
