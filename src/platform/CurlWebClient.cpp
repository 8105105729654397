/*
 * Runs HTTP requests on one curl multi handle without a thread of its own. Start configures an
 * easy handle and adds it, Pump drives the transfers, Collect records their results and Publish
 * hands on the finished ones. transfers_ shares ownership of each running transfer and is keyed by
 * easy handle, which is how a curl message is matched to its transfer.
 */
#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/TransferRequest.h"

namespace platform {

// curl holds raw pointers to body, postBody and errorBuffer, so a transfer must stay alive and in
// place until Release has freed its easy handle.
struct CurlWebClient::Transfer : TransferState {
  CurlWebClient* owner = nullptr;  // cleared when the client goes
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  double progress() const {
    // The length stays -1 when the server sends none, which gives 0. With 50 bytes of 200 received
    // the result is 0.25.
    curl_off_t expected = -1;
    if (!easy || curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) != CURLE_OK || expected <= 0)
      return 0.0;
    return std::min(1.0, static_cast<double>(body.size()) / static_cast<double>(expected));
  }
};

namespace {
size_t Append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  // Returning any other count would make curl abort the transfer with a write error.
  return size * count;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

CurlWebClient::CurlWebClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
  // libcurl wants the easy handles removed and freed before the multi handle is cleaned up.
  for (auto& [easy, t] : transfers_) {
    Release(*t);
    t->error = "cancelled";
  }
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) { return Start(url, nullptr); }

std::shared_ptr<WebRequest> CurlWebClient::Post(const std::string& url, const WebForm& form) {
  std::string body = FormBody(form);
  return Start(url, &body);
}

std::shared_ptr<WebRequest> CurlWebClient::Start(const std::string& url, const std::string* postBody) {
  auto t = std::make_shared<Transfer>();
  t->owner = this;
  t->url = url;
  t->sentFrame = engine::Time::frameCount();
  t->easy = curl_easy_init();
  WebTimeouts limits = Web::timeouts();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // curl takes whole milliseconds: 2.5 seconds becomes 2500. A total limit below one millisecond
  // becomes 0, which curl reads as no limit.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  if (postBody) {
    // curl does not copy POSTFIELDS, so the body is stored in the transfer before its pointer is
    // handed over. The explicit size lets it contain zero bytes.
    t->postBody = *postBody;
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postBody.size()));
  }
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_[e] = t;
  return std::make_shared<TransferRequest<Transfer>>(t);
}

void CurlWebClient::Remove(Transfer* t) {
  auto it = transfers_.find(t->easy);
  if (it == transfers_.end()) return;
  // Release comes before erase, since erase may drop the last reference to the transfer.
  Release(*t);
  transfers_.erase(it);
}

void CurlWebClient::Release(Transfer& t) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
  t.owner = nullptr;
}

void CurlWebClient::Collect() {
  int left = 0;
  // A message is valid only until its handle is removed, so this loop just marks transfers and
  // leaves releasing them for later.
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = transfers_.find(msg->easy_handle);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    t.finished = true;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (msg->data.result != CURLE_OK) {
      // curl's detailed text is preferred, with the generic one as fallback. An HTTP error such as
      // 404 counts as CURLE_OK here, hence the separate status check.
      t.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(msg->data.result);
    } else if (t.status >= 400) {
      t.error = "HTTP " + std::to_string(t.status);
    }
  }
}

void CurlWebClient::Publish() {
  PublishFinished(transfers_, engine::Time::frameCount(), [this](Transfer& t) { Release(t); });
}

void CurlWebClient::Pump(double maxWaitSeconds) {
  if (transfers_.empty()) return;
  CURLM* m = static_cast<CURLM*>(multi_);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(std::max(0.0, maxWaitSeconds));
  int running = 0;
  curl_multi_perform(m, &running);
  Collect();
  auto anyFinished = [this] {
    return std::any_of(transfers_.begin(), transfers_.end(), [](const auto& e) { return e.second->finished; });
  };
  // Less than one millisecond left is cut to 0 and ends the loop, so it does not spin on
  // zero-length polls.
  while (!anyFinished() && running > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    curl_multi_poll(m, nullptr, 0, static_cast<int>(left), nullptr);
    curl_multi_perform(m, &running);
    Collect();
  }
  Publish();
}

void CurlWebClient::OnInputSampled() {
  engine::Engine* e = engine::Engine::currentOrNull();
  bool headless = e && e->config().headless;
  // Outside headless mode the wait is 0: one step of work, without waiting for the network.
  Pump(headless ? engine::Time::unscaledDeltaTime() : 0.0);
}

}  // namespace platform
