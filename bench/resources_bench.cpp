// Built-in resource lookups: folder scan, cached loads, first loads of text, and page asset lookups.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture2D.h"

namespace {

namespace fs = std::filesystem;

// A resource folder of `count` small CSV files in 20 folders, made once per process.
const std::string& Folder(int count) {
  // One folder is remembered at a time: asking for another count deletes it and builds the new one
  // at the same path. The process id in the path keeps parallel runs apart.
  static std::string made;
  static int madeCount = 0;
  if (madeCount != count) {
    made = (fs::temp_directory_path() / ("maw-resources-bench-" + std::to_string(getpid()))).string();
    fs::remove_all(made);
    for (int i = 0; i < count; ++i) {
      // The folder number is the table number modulo 20, which the paths loaded below rely on: 507
      // is in Dir7 and 123 in Dir3.
      fs::path p = fs::path(made) / ("Dir" + std::to_string(i % 20)) / ("Table" + std::to_string(i) + ".csv");
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "id,value\n" << i << ",x\n";
    }
    engine::Texture2D tex(256, 256);
    std::ofstream(fs::path(made) / "image.png", std::ios::binary) << tex.EncodeToPNG();
    // Set last, so if creating a folder throws, the next call builds everything again.
    madeCount = count;
  }
  return made;
}

void BM_ScanFolder(benchmark::State& state) {
  // The files are written before the loop, so only the scan is timed.
  const std::string& folder = Folder(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Resources::SetRoot(folder);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanFolder)->Arg(1000);

void BM_CachedLoad(benchmark::State& state) {
  engine::Resources::SetRoot(Folder(1000));
  // The first load happens outside the timed loop, and held keeps the asset in use while the loop
  // asks for it again.
  auto held = engine::Resources::Load<engine::TextAsset>("Dir7/Table507");
  for (auto _ : state) benchmark::DoNotOptimize(engine::Resources::Load<engine::TextAsset>("Dir7/Table507"));
}
BENCHMARK(BM_CachedLoad);

void BM_FirstLoadOfText(benchmark::State& state) {
  engine::Resources::SetRoot(Folder(1000));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Resources::Load<engine::TextAsset>("Dir3/Table123"));
    state.PauseTiming();
    // The loaded asset was a temporary and is no longer held here, so unloading makes the next
    // pass a first load again. The clean-up itself is not timed.
    engine::Resources::UnloadUnusedAssets();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLoadOfText);

// Size known from the header, pixels decoded on first use.
void BM_TextureLoadWithoutAndWithDecode(benchmark::State& state) {
  engine::Resources::SetRoot(Folder(1000));
  // Argument 0 times the load alone; argument 1 also asks for the pixels, which adds the decoding.
  bool decode = state.range(0) != 0;
  for (auto _ : state) {
    auto tex = engine::Resources::Load<engine::Texture2D>("image");
    if (decode) benchmark::DoNotOptimize(tex->pixels().data());
    // The reference must go before the unload, or the texture would still be in use and the next
    // pass would find it loaded.
    tex.reset();
    state.PauseTiming();
    engine::Resources::UnloadUnusedAssets();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TextureLoadWithoutAndWithDecode)->Arg(0)->Arg(1);

}  // namespace
