#include "ads/NimbHttpRequest.h"

#include "ads/NimbUtils.h"

namespace nimb {

namespace {
void Answer(const platform::WebRequest& request, const HttpRequestCallBack& callBack, const std::string& prefix,
            const std::string& shownUrl) {
  if (request.error().empty()) {
    NimbUtils::showLog(prefix + " success result:" + NimbUtils::shownAnswer(request.text()));
    if (callBack.onSuccess) callBack.onSuccess(request.text());
  } else {
    NimbUtils::showLog(prefix + " #url=" + shownUrl + " #erro:" + NimbUtils::shownAnswer(request.error()));
    if (callBack.onFail) callBack.onFail(request.error());
  }
}
}  // namespace

// Arguments are taken by value because the coroutine outlives the call, so references to a
// caller's temporaries would dangle after the first wait.
engine::Coroutine NimbHttpRequest::GetRequest(std::string url, HttpRequestCallBack callBack, std::string shownUrl) {
  if (shownUrl.empty()) shownUrl = url;
  NimbUtils::showLog("GetRequest #url=" + shownUrl);
  // The real URL is sent; shownUrl is used for log lines only.
  std::shared_ptr<platform::WebRequest> request = platform::Web::Get(url);
  while (!request->isDone()) co_await engine::NextFrame();
  Answer(*request, callBack, "GetRequest", shownUrl);
}

engine::Coroutine NimbHttpRequest::PostRequest(std::string url, platform::WebForm form, HttpRequestCallBack callBack) {
  std::shared_ptr<platform::WebRequest> request = platform::Web::Post(url, form);
  while (!request->isDone()) co_await engine::NextFrame();
  Answer(*request, callBack, "PostRequest", url);
}

}  // namespace nimb
