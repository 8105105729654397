#pragma once
#include <map>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "platform/WebRequest.h"

namespace platform {

// The browser's client of one engine: the page's fetch (emscripten's fetch library). Answers arrive from the
// browser's event loop between frames; each frame, after input, the finished ones are published, never in the
// frame a request was sent (as the desktop's libcurl client does). The page's run loop does not start a headless
// frame while a request is in flight, so an answer always appears on the frame after it was asked for, whatever
// the network's wall time: a headless run in the page reads the same as on the desktop.
class FetchWebClient final : public engine::EngineSystem, public WebClient {
 public:
  FetchWebClient() = default;
  ~FetchWebClient() override;

  std::shared_ptr<WebRequest> Get(const std::string& url) override;
  std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form) override;
  // Requests sent and not yet answered by the browser.
  int inFlight() const override;

  void OnInputSampled() override;

  struct Transfer;

 private:
  std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* postBody);
  void Publish();
  void Remove(Transfer* t);

  std::map<Transfer*, std::shared_ptr<Transfer>> transfers_;
  template <class>
  friend class TransferRequest;
};

}  // namespace platform
