#include "platform/web/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"
#include "platform/TransferRequest.h"

namespace platform {

struct FetchWebClient::Transfer : TransferState {
  FetchWebClient* owner = nullptr;  // cleared when the client goes
  emscripten_fetch_t* fetch = nullptr;
  uint64_t received = 0, expected = 0;

  double progress() const {
    if (expected == 0) return 0.0;
    return std::min(1.0, static_cast<double>(received) / static_cast<double>(expected));
  }
};

namespace {
FetchWebClient::Transfer* TransferOf(emscripten_fetch_t* f) { return static_cast<FetchWebClient::Transfer*>(f->userData); }

// Every request the browser has not answered yet, whoever still wants it: the browser's callbacks find their
// transfer here even after its caller or its client went (an abandoned request runs to its end and is dropped,
// rather than aborted under the browser's feet).
std::map<FetchWebClient::Transfer*, std::shared_ptr<FetchWebClient::Transfer>>& Unanswered() {
  static std::map<FetchWebClient::Transfer*, std::shared_ptr<FetchWebClient::Transfer>> pending;
  return pending;
}

// The browser is done with the request: keep what it said and free its side.
void Finish(emscripten_fetch_t* f, bool transportFine) {
  FetchWebClient::Transfer* t = TransferOf(f);
  t->status = f->status;
  if (f->data && f->numBytes > 0) t->body.assign(f->data, static_cast<size_t>(f->numBytes));
  if (!transportFine || f->status == 0) {
    // The browser hides the reason of a failed fetch (refused, unreachable, blocked, timed out) from the page.
    t->error = f->status == 0 ? "the request failed or timed out (no answer)" : "HTTP " + std::to_string(f->status);
  } else if (f->status >= 400) {
    t->error = "HTTP " + std::to_string(f->status);
  }
  t->finished = true;
  t->fetch = nullptr;
  emscripten_fetch_close(f);
  Unanswered().erase(t);
}

void OnSuccess(emscripten_fetch_t* f) { Finish(f, true); }
void OnError(emscripten_fetch_t* f) { Finish(f, false); }
void OnProgress(emscripten_fetch_t* f) {
  FetchWebClient::Transfer* t = TransferOf(f);
  t->received = f->dataOffset + f->numBytes;
  t->expected = f->totalBytes;
}
}  // namespace

FetchWebClient::~FetchWebClient() {
  for (auto& [raw, t] : transfers_) {
    t->owner = nullptr;
    if (!t->finished) t->error = "cancelled";
  }
  transfers_.clear();
}

std::shared_ptr<WebRequest> FetchWebClient::Get(const std::string& url) { return Start(url, nullptr); }

std::shared_ptr<WebRequest> FetchWebClient::Post(const std::string& url, const WebForm& form) {
  std::string body = FormBody(form);
  return Start(url, &body);
}

int FetchWebClient::inFlight() const {
  return static_cast<int>(std::count_if(transfers_.begin(), transfers_.end(),
                                        [](const auto& e) { return !e.second->finished; }));
}

std::shared_ptr<WebRequest> FetchWebClient::Start(const std::string& url, const std::string* postBody) {
  auto t = std::make_shared<Transfer>();
  t->owner = this;
  t->url = url;
  t->sentFrame = engine::Time::frameCount();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  if (postBody) {
    std::strcpy(attr.requestMethod, "POST");
    t->postBody = *postBody;
    attr.requestData = t->postBody.data();
    attr.requestDataSize = t->postBody.size();
    attr.requestHeaders = kFormHeaders;
  } else {
    std::strcpy(attr.requestMethod, "GET");
  }
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(Web::timeouts().totalSeconds * 1000);
  attr.userData = t.get();
  attr.onsuccess = &OnSuccess;
  attr.onerror = &OnError;
  attr.onprogress = &OnProgress;
  transfers_[t.get()] = t;
  Unanswered()[t.get()] = t;
  t->fetch = emscripten_fetch(&attr, t->url.c_str());
  return std::make_shared<TransferRequest<Transfer>>(t);
}

void FetchWebClient::Remove(Transfer* t) {
  t->owner = nullptr;
  transfers_.erase(t);
}

void FetchWebClient::Publish() {
  PublishFinished(transfers_, engine::Time::frameCount(), [](Transfer& t) { t.owner = nullptr; });
}

void FetchWebClient::OnInputSampled() { Publish(); }

}  // namespace platform
