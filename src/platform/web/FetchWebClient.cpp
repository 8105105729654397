#include "platform/web/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"

namespace platform {

struct FetchWebClient::Transfer {
  FetchWebClient* owner = nullptr;  // cleared when the client goes
  emscripten_fetch_t* fetch = nullptr;
  std::string url;
  std::string postBody;
  std::string body;
  std::string error;
  long status = 0;
  uint64_t received = 0, expected = 0;
  int64_t sentFrame = 0;
  bool finished = false;   // the browser answered (maybe not yet published)
  bool published = false;  // visible to the caller
};

// The caller's handle; dropping it cancels an unfinished transfer.
class FetchRequest final : public WebRequest {
 public:
  explicit FetchRequest(std::shared_ptr<FetchWebClient::Transfer> t) : t_(std::move(t)) {}
  ~FetchRequest() override {
    if (t_->owner && !t_->published) t_->owner->Remove(t_.get());
  }
  bool isDone() const override { return t_->published; }
  const std::string& error() const override { return t_->error; }
  long responseCode() const override { return t_->status; }
  const std::string& text() const override { return t_->body; }
  const std::string& url() const override { return t_->url; }
  double downloadProgress() const override {
    if (t_->published) return 1.0;
    if (t_->expected == 0) return 0.0;
    return std::min(1.0, static_cast<double>(t_->received) / static_cast<double>(t_->expected));
  }

 private:
  std::shared_ptr<FetchWebClient::Transfer> t_;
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
  return std::make_shared<FetchRequest>(t);
}

void FetchWebClient::Remove(Transfer* t) {
  t->owner = nullptr;
  transfers_.erase(t);
}

void FetchWebClient::Publish() {
  const int64_t frame = engine::Time::frameCount();
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it->second;
    if (!t.finished || frame <= t.sentFrame) {
      ++it;
      continue;
    }
    t.owner = nullptr;
    t.published = true;
    it = transfers_.erase(it);
  }
}

void FetchWebClient::OnInputSampled() { Publish(); }

}  // namespace platform
