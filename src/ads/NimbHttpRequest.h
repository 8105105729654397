#pragma once
#include <functional>
#include <string>

#include "engine/coroutine/Coroutine.h"
#include "platform/WebRequest.h"

namespace nimb {

struct HttpRequestCallBack {
  std::function<void(const std::string& body)> onSuccess;
  std::function<void(const std::string& error)> onFail;
};

// The layer's GET and POST as timed sequences: the request is sent, the sequence waits on later frames, then
// the callback hears the body or the error. Dropping the sequence (its owner went) cancels the request.
class NimbHttpRequest {
 public:
  // shownUrl: the URL as the log may show it (one-time credentials masked); empty: the URL itself.
  static engine::Coroutine GetRequest(std::string url, HttpRequestCallBack callBack, std::string shownUrl = "");
  static engine::Coroutine PostRequest(std::string url, platform::WebForm form, HttpRequestCallBack callBack);
};

}  // namespace nimb
