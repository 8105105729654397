#pragma once
#include <map>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "platform/WebRequest.h"

namespace platform {

// The libcurl client of one engine (the multi interface, driven from the frame loop on the main thread).
// Each frame, after input, it moves the transfers on and publishes the finished ones. A headless engine's frame
// also waits for the network, up to the frame's own duration, while a request is in flight: virtual frames then
// take as long as they say, so timeouts and server delays mean the same in both clocks. When the engine goes,
// every transfer still in flight is cancelled.
class CurlWebClient final : public engine::EngineSystem, public WebClient {
 public:
  CurlWebClient();
  ~CurlWebClient() override;

  std::shared_ptr<WebRequest> Get(const std::string& url) override;
  std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form) override;
  int inFlight() const override { return static_cast<int>(transfers_.size()); }

  void OnInputSampled() override;
  // Moves transfers on for at most maxWaitSeconds of wall time, returning early once one has finished.
  void Pump(double maxWaitSeconds);

  struct Transfer;

 private:
  std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* postBody);
  void Collect();
  void Publish();
  void Remove(Transfer* t);
  // Takes the transfer's handle out of the multi handle and frees it; the transfer no longer has an owner.
  void Release(Transfer& t);

  void* multi_ = nullptr;
  std::map<void*, std::shared_ptr<Transfer>> transfers_;  // by easy handle
  template <class>
  friend class TransferRequest;
};

}  // namespace platform
