// maw in a web page. The page's address carries the command line (?autoplay=classic&seed=1&headless=1, see
// QueryOptions.h); the saved data live in the page's persist folder (the browser's IndexedDB); the pages come
// from the site through the web start-up. With headless=1 the virtual clock runs as fast as the page allows and
// nothing is drawn: the console then carries what `maw --headless` prints, and the run ends with "exit N".
// Otherwise the canvas shows the game, driven by the page's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/NimbAESUtils.h"
#include "app/Options.h"
#include "app/QueryOptions.h"
#include "app/Session.h"
#include "app/TreeDump.h"
#include "app/web/PagePrefetch.h"
#include "app/web/WebBench.h"
#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "platform/PreferencesStore.h"
#include "platform/WebRequest.h"
#include "render/web/WebPlayer.h"
#include "resources/ABPageMgr.h"

extern "C" void maw_web_persist();

// The page's side: its address's query, and a message for the player on the page.
EM_JS(char*, maw_web_page_query, (), { return allocateUTF8(location.search || ""); });
EM_JS(void, maw_web_show_on_page, (const char* text), {
  if (Module.mawFail) Module.mawFail(UTF8ToString(text));
});

namespace {

constexpr const char* kPersistFolder = "/persist";
// Wall time a headless tick runs frames before it lets the page breathe: when to yield, never what happens.
constexpr double kTickMilliseconds = 30.0;

struct WebRun {
  std::unique_ptr<app::Session> session;
  render::WebPlayer player;
  int64_t limit = 0;
  bool ended = false;
  std::string hookAnswer;
};

// Everything the page uses lives as long as the page: main() returns while the game runs.
WebRun& Run() {
  static WebRun* run = new WebRun();
  return *run;
}

void ShowOnPage(const std::string& text) { maw_web_show_on_page(text.c_str()); }

// The run's end, as the command's: the message on stderr (and the page), then "exit N" from the page's glue.
void End(int code, const std::string& error) {
  WebRun& run = Run();
  if (run.ended) return;
  run.ended = true;
  emscripten_cancel_main_loop();
  run.player.Stop();
  if (!error.empty()) {
    std::cerr << "maw: " << error << std::endl;
    if (code != app::kExitOk) ShowOnPage("maw: " + error);
  }
  std::cout.flush();
  emscripten_force_exit(code);
}

void FinishSession() {
  std::string error;
  if (!Run().session->Finish(error)) return End(app::kExitBadFile, error);
  End(app::kExitOk, "");
}

// A start-up page that cannot be had ends a headless run, which has nothing to show (the drawn page keeps its
// message).
bool PagesFailed() {
  if (!classic::ABPageMgr::HasInstance()) return false;
  const std::string& why = classic::ABPageMgr::Instance()->setupError();
  if (why.empty()) return false;
  End(app::kExitBadFile, why);
  return true;
}

void HeadlessTick() {
  WebRun& run = Run();
  app::Session& session = *run.session;
  const double frame = 1.0 / session.options().fps;
  const double start = emscripten_get_now();
  while (emscripten_get_now() - start < kTickMilliseconds) {
    // An answer the browser still owes arrives between frames: the next frame waits for it, so it appears on
    // the frame after it was asked for, as on the desktop, whatever the network's wall time.
    if (platform::Web::client().inFlight() > 0) return;
    if (PagesFailed()) return;
    if (session.finished() || session.frames() >= run.limit) return FinishSession();
    session.Frame(frame);
  }
}

void DrawnFrame(double seconds) {
  WebRun& run = Run();
  if (run.ended) return;
  run.session->Frame(seconds);
  if (run.session->finished()) FinishSession();
}

std::string PageQuery() {
  char* query = maw_web_page_query();
  std::string out = query ? query : "";
  std::free(query);
  return out;
}

// The command line from the page's address; false with the exit code given when the run must not start.
bool ReadOptions(app::Options& options, std::string& query, int& code, std::string& error) {
  std::vector<std::string> args{"maw"};
  std::vector<std::string> fromQuery;
  if (!app::QueryToArguments(query, fromQuery, error)) {
    code = app::kExitUsage;
    return false;
  }
  args.insert(args.end(), fromQuery.begin(), fromQuery.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string output;
  if (!app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, output, error)) {
    if (error.empty()) {
      std::cout << output;
      code = app::kExitOk;
    } else {
      error += "\nThe page takes the options of 'maw --help' as ?name=value&...";
      code = app::kExitUsage;
    }
    return false;
  }
  return true;
}

// The page's own part of a run: saved data in the persist folder, copied to IndexedDB after every save. (The
// web build's page manager fetches the pages from the site before the game starts: a build setting.)
void PrepareWebRun(app::Options& options) {
  if (options.dataDir.empty()) options.dataDir = kPersistFolder;
  platform::PreferencesStore::SetSavedListener([] { maw_web_persist(); });
  if (!options.headless) app::ApplyDesktopDefaults(options);
}


// The start scene loaded, then the frames: as fast as the page allows headless, else on the canvas.
void Begin() {
  WebRun& run = Run();
  std::string error;
  if (!run.session->LoadStartScene(error)) return End(app::kExitBadFile, error);
  if (run.session->options().headless) {
    run.limit = run.session->headlessFrameLimit();
    emscripten_set_main_loop(HeadlessTick, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return;
  }
  render::WebOptions web;
  if (!run.player.Open(web, error)) return End(app::kExitFailure, error);
  run.player.Attach(run.session->engine());
  run.player.Run(DrawnFrame);
}

}  // namespace

// The browser test's hook: "tree" answers the live scene tree (as --dump-tree writes it); "encrypt" and
// "decrypt" the ads layer's cipher of the argument (a JSON string, or null when it cannot).
extern "C" EMSCRIPTEN_KEEPALIVE const char* maw_web_hook(const char* name, const char* arg) {
  WebRun& run = Run();
  const std::string what = name;
  nlohmann::json answer = nullptr;
  try {
    if (what == "tree" && run.session) answer = app::DumpTree();
    if (what == "encrypt") answer = nimb::NimbAESUtils::AESEncryptString(arg);
    if (what == "decrypt") answer = nimb::NimbAESUtils::AESDecryptString(arg);
  } catch (const std::exception&) {
    answer = nullptr;
  }
  run.hookAnswer = answer.dump();
  return run.hookAnswer.c_str();
}

int main() {
  std::string query = PageQuery();
  if (app::WebBench::Requested(query)) return app::WebBench::Run(query);
  app::Options options;
  int code = app::kExitOk;
  std::string error;
  if (!ReadOptions(options, query, code, error)) {
    End(code, error);
    return code;
  }
  PrepareWebRun(options);
  WebRun& run = Run();
  run.session = std::make_unique<app::Session>(options);
  if (!run.session->Prepare(error, code)) {
    End(code, error);
    return code;
  }
  // The classic boot's loading screen fetches the pages through the web start-up; any other start scene reads
  // them at once, so the page fetches them first and the game reads them as on a device.
  if (run.session->startScene() == engine::SceneManager::SceneNameByBuildIndex(0)) {
    Begin();
  } else {
    classic::ABPageMgr::SetUseWebSetup(false);
    app::PagePrefetch::Start(engine::Application::streamingAssetsPath(), [](const std::string& why) {
      if (why.empty()) return Begin();
      End(app::kExitBadFile, why);
    });
  }
  emscripten_exit_with_live_runtime();
  return 0;
}
