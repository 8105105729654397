#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/WebRequest.h"

namespace platform {

// What a web client keeps of one request until its caller sees the answer.
struct TransferState {
  std::string url;
  std::string postBody;
  std::string body;
  std::string error;
  long status = 0;
  int64_t sentFrame = 0;
  bool finished = false;   // the transfer is over (maybe not yet published)
  bool published = false;  // visible to the caller
};

// The caller's handle on one of a client's transfers; dropping it cancels an unfinished one. A Transfer is a
// TransferState with the client as `owner` (cleared when the client lets it go, which gives it back with
// owner->Remove(transfer)) and `progress()`, how much of the answer has arrived while it is unpublished.
template <class Transfer>
class TransferRequest final : public WebRequest {
 public:
  explicit TransferRequest(std::shared_ptr<Transfer> t) : t_(std::move(t)) {}
  ~TransferRequest() override {
    if (t_->owner && !t_->published) t_->owner->Remove(t_.get());
  }
  bool isDone() const override { return t_->published; }
  const std::string& error() const override { return t_->error; }
  long responseCode() const override { return t_->status; }
  const std::string& text() const override { return t_->body; }
  const std::string& url() const override { return t_->url; }
  double downloadProgress() const override { return t_->published ? 1.0 : t_->progress(); }

 private:
  std::shared_ptr<Transfer> t_;
};

// Publishes every finished transfer sent before `frame` (never in the frame that sent it) and drops it from the
// client's map; release(transfer) first frees the client's side of it.
template <class Map, class Release>
void PublishFinished(Map& transfers, int64_t frame, Release release) {
  for (auto it = transfers.begin(); it != transfers.end();) {
    auto& t = *it->second;
    if (!t.finished || frame <= t.sentFrame) {
      ++it;
      continue;
    }
    release(t);
    t.published = true;
    it = transfers.erase(it);
  }
}

}  // namespace platform
