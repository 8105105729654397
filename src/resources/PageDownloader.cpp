/*
 * Turns a page URL into a download object that the caller polls with isDone(). The polling itself
 * does the work: the first poll that finds the wait over or the request finished builds the bundle
 * or sets the error text, and done_ keeps later polls from repeating it. Until then assetBundle()
 * gives null.
 */
#include "resources/PageDownloader.h"

#include "engine/core/Time.h"
#include "engine/resources/AssetBundle.h"
#include "platform/WebRequest.h"

namespace classic {

namespace {
class LocalDownload final : public PageDownload {
 public:
  LocalDownload(std::string file, std::string error, float delay)
      : file_(std::move(file)),
        error_(std::move(error)),
        readyAt_(engine::Time::unscaledTime() + delay),
        askedFrame_(engine::Time::frameCount()) {}

  bool isDone() override {
    if (done_) return true;
    // Both waits must be over: a later frame and the delay. Asked for in frame 10 at 2.0 s with a
    // delay of 0.5, it stays pending through frame 10 and until unscaled time reaches 2.5.
    if (engine::Time::frameCount() <= askedFrame_ || engine::Time::unscaledTime() < readyAt_) return false;
    done_ = true;
    // A request refused at creation already carries its error, so it skips the file read but still
    // finishes only after the same wait.
    if (error_.empty()) {
      bundle_ = engine::AssetBundle::LoadFromFile(file_);
      if (!bundle_) error_ = "cannot read the page " + file_;
    }
    return true;
  }
  std::shared_ptr<engine::AssetBundle> assetBundle() const override { return bundle_; }
  const std::string& error() const override { return error_; }

 private:
  std::string file_;
  std::string error_;
  float readyAt_;
  int64_t askedFrame_;
  bool done_ = false;
  std::shared_ptr<engine::AssetBundle> bundle_;
};
class WebDownload final : public PageDownload {
 public:
  explicit WebDownload(std::shared_ptr<platform::WebRequest> request) : request_(std::move(request)) {}

  bool isDone() override {
    if (done_) return true;
    if (!request_->isDone()) return false;
    done_ = true;
    error_ = request_->error();
    if (error_.empty()) {
      // The bytes become the page; the request's copy goes with it.
      bundle_ = engine::AssetBundle::LoadFromMemory(request_->url(), request_->text());
      if (!bundle_) error_ = "the page " + request_->url() + " is damaged";
    }
    // Dropped only after url() has served the error text; from here done_ keeps isDone() and
    // progress() off the null pointer.
    request_.reset();
    return true;
  }
  double progress() override { return done_ ? 1.0 : request_->downloadProgress(); }
  std::shared_ptr<engine::AssetBundle> assetBundle() const override { return bundle_; }
  const std::string& error() const override { return error_; }

 private:
  std::shared_ptr<platform::WebRequest> request_;
  std::string error_;
  bool done_ = false;
  std::shared_ptr<engine::AssetBundle> bundle_;
};
}  // namespace

std::shared_ptr<PageDownload> WebPageDownloader::GetAssetBundle(const std::string& url) {
  return std::make_shared<WebDownload>(platform::Web::Get(url));
}

LocalPageDownloader::LocalPageDownloader(std::string baseUrl, std::string localFolder, float delaySeconds)
    : baseUrl_(std::move(baseUrl)), localFolder_(std::move(localFolder)), delay_(delaySeconds) {}

std::shared_ptr<PageDownload> LocalPageDownloader::GetAssetBundle(const std::string& url) {
  ++requests_;
  // With the base "x/y/", the URL "x/y/" alone is refused because it names no page, while
  // "x/y/main" goes on with "main".
  if (url.compare(0, baseUrl_.size(), baseUrl_) != 0 || url.size() == baseUrl_.size())
    return std::make_shared<LocalDownload>("", "404: " + url + " is not on the asset host", delay_);
  std::string rest = url.substr(baseUrl_.size());
  // Only plain page names: a URL must not reach files outside the served folder.
  if (rest.find('/') != std::string::npos || rest.find('\\') != std::string::npos || rest == "." || rest == "..")
    return std::make_shared<LocalDownload>("", "404: " + url + " is not on the asset host", delay_);
  return std::make_shared<LocalDownload>(localFolder_ + "/" + rest, "", delay_);
}

}  // namespace classic
