// A headless City match on the real content: eight holes, every path at its full walker count, the player's
// hole driving about. Reports simulated seconds per wall second (frames of 1/60 s) and the peak RSS.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CityMatchWorkload.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/match/RankingMgr.h"
#include "city/path/PathCtrl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "foundation/ProcedureManager.h"
#include "platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
void BM_CityMatch(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  // Each repetition starts a match from scratch: the City services outlive an engine.
  engine::ResetProcessState();
  std::string data = (fs::temp_directory_path() / ("maw-city-bench-" + std::to_string(getpid()))).string();
  fs::create_directories(data);
  engine::EngineConfig cfg;
  cfg.dataDir = data;
  engine::Engine eng(cfg);
  platform::PlayerPrefs::Open(data);
  bench::StartFullMatch(eng);
  int frame = 0;
  for (auto _ : state) bench::PlaySecond(eng, frame);
  state.counters["holes"] = static_cast<double>(City::RankingMgr::Inst().playerList.size());
  state.counters["walkers"] = 0;
  for (City::PathCtrl* path : engine::Object::FindObjects<City::PathCtrl>()) state.counters["walkers"] += path->charaCount;
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  platform::PlayerPrefs::Close();
  fs::remove_all(data);
  classic::ProcedureManager::ResetForTests();
}
// One iteration is a simulated second; a minute of match.
BENCHMARK(BM_CityMatch)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
