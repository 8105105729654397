/*
 * Downloads pages into a folder through a chain of Emscripten fetch callbacks and reports the end
 * through Done. A single heap-allocated job travels along the chain: each request carries it as
 * raw user data, and the callback takes it back, stores the file and starts the next request. The
 * main page's manifest fills the queue of the others. The first error ends the chain and reaches
 * Done as text; files already stored stay in the folder.
 */
#include "app/web/PagePrefetch.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleManifest.h"
#include "resources/ABPageMgr.h"

namespace app {

namespace {

struct Prefetch {
  std::string baseUrl, folder;
  std::vector<std::string> pages;  // still to fetch, after the main page
  PagePrefetch::Done done;
};

void FetchNext(std::unique_ptr<Prefetch> job);

// The main page's manifest: the pages to fetch after it. The page file is closed again, so that the page
// manager opens it as its own.
bool ReadManifest(Prefetch& job, std::string& error) {
  const std::string& main = classic::ABPageMgr::MainABPageName();
  auto bundle = engine::AssetBundle::LoadFromFile(job.folder + "/" + main);
  auto manifest = bundle ? bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest") : nullptr;
  // The manifest is still read below, so the loaded asset has to survive the closing of its
  // bundle.
  if (bundle) bundle->Unload(false);
  if (!manifest) {
    error = "The main page " + main + " is damaged or holds no AssetBundleManifest";
    return false;
  }
  job.pages = manifest->GetAllAssetBundles();
  return true;
}

// Common end of both callbacks. The unique_ptr takes back what FetchUrl released, so the job is
// freed on every way out unless FetchNext takes it over.
void Arrived(emscripten_fetch_t* fetch, bool transportFine) {
  std::unique_ptr<Prefetch> job(static_cast<Prefetch*>(fetch->userData));
  const std::string url = fetch->url;
  std::string error;
  if (!transportFine || fetch->status != 200) {
    error = "The page " + url + " could not be downloaded: HTTP " + std::to_string(fetch->status);
  } else {
    std::string name = url.substr(url.rfind('/') + 1);
    {
      // The inner block closes the file before ReadManifest opens the same path.
      std::ofstream out(job->folder + "/" + name, std::ios::binary | std::ios::trunc);
      out.write(fetch->data, static_cast<std::streamsize>(fetch->numBytes));
      // A failed open or write leaves the stream in a failed state, so this one test covers those
      // too.
      if (!out.flush()) error = "The page " + name + " could not be stored";
    }
    if (error.empty() && name == classic::ABPageMgr::MainABPageName()) ReadManifest(*job, error);
  }
  // Frees the downloaded bytes, so it comes after their last use and before the next request.
  emscripten_fetch_close(fetch);
  if (!error.empty()) return job->done(error);
  FetchNext(std::move(job));
}

void Fetched(emscripten_fetch_t* fetch) { Arrived(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Arrived(fetch, false); }

void FetchUrl(std::unique_ptr<Prefetch> job, const std::string& url) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Fetched;
  attr.onerror = &Failed;
  attr.userData = job.release();
  emscripten_fetch(&attr, url.c_str());
}

// An empty queue means success, told by an empty error.
void FetchNext(std::unique_ptr<Prefetch> job) {
  if (job->pages.empty()) return job->done("");
  std::string page = job->pages.front();
  job->pages.erase(job->pages.begin());
  // Built in its own statement: inside the call below, job might already be moved from when
  // baseUrl is read.
  std::string url = job->baseUrl + page;
  FetchUrl(std::move(job), url);
}

}  // namespace

void PagePrefetch::Start(const std::string& folder, Done done) {
  // ec is not read here; a folder that could not be made shows up when the first page cannot be
  // stored.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto job = std::make_unique<Prefetch>();
  job->baseUrl = classic::ABPageMgr::CdnHost() + classic::ABPageMgr::kWebPagesPath;
  job->folder = folder;
  job->done = std::move(done);
  std::string url = job->baseUrl + classic::ABPageMgr::MainABPageName();
  FetchUrl(std::move(job), url);
}

}  // namespace app
