/*
 * Measures how fast the page simulates a city match. Run checks the query and starts the page
 * download, then leaves the runtime alive; the download's callback plays the whole match in one go
 * and ends the program. The exit code is 0 after a measurement, 2 for an unknown benchmark and 3
 * when the pages cannot be had.
 */
#include "app/web/WebBench.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "CityMatchWorkload.h"
#include "app/web/PagePrefetch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/PlayerPrefs.h"
#include "resources/ABPageMgr.h"

namespace app {

namespace {
constexpr int kSimulatedSeconds = 60;

void RunCityMatch() {
  // Console logging stays off until the clock has been read, so that it does not count in the
  // result.
  engine::Debug::SetConsoleEnabled(false);
  engine::ResetProcessState();
  classic::ABPageMgr::SetUseWebSetup(false);
  engine::EngineConfig cfg;
  cfg.dataDir = "/tmp/maw-bench";
  auto eng = std::make_unique<engine::Engine>(cfg);
  platform::PlayerPrefs::Open(cfg.dataDir);
  bench::StartFullMatch(*eng);
  // Engine creation and match setup lie before this point and are not timed. 60 simulated seconds
  // played in 12 wall seconds print 5.0.
  const double start = emscripten_get_now();
  int frame = 0;
  for (int second = 0; second < kSimulatedSeconds; ++second) bench::PlaySecond(*eng, frame);
  const double wallSeconds = (emscripten_get_now() - start) / 1000.0;
  engine::Debug::SetConsoleEnabled(true);
  std::printf("bench city: %.1f simulated seconds per wall second\n", kSimulatedSeconds / wallSeconds);
  std::fflush(stdout);
  platform::PlayerPrefs::Close();
  // Destroyed by hand, because the forced exit does not unwind this function's locals.
  eng.reset();
  emscripten_force_exit(0);
}
}  // namespace

// Accepts any benchmark name; Run turns down the unknown ones.
bool WebBench::Requested(const std::string& query) { return query.find("bench=") != std::string::npos; }

int WebBench::Run(const std::string& query) {
  if (query.find("bench=city") == std::string::npos) {
    std::fprintf(stderr, "maw: bench: the page knows only ?bench=city\n");
    emscripten_force_exit(2);
    return 2;
  }
  // The pages first, as for any run that starts in the City; the program stays alive meanwhile.
  const std::string pages = engine::EngineConfig::DefaultStreamingAssetsDir();
  PagePrefetch::Start(pages, [](const std::string& error) {
    if (!error.empty()) {
      std::fprintf(stderr, "maw: %s\n", error.c_str());
      emscripten_force_exit(3);
      return;
    }
    RunCityMatch();
  });
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace app
