#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AssetBundle;
}

namespace classic {

// One page download of the web set-up.
class PageDownload {
 public:
  virtual ~PageDownload() = default;
  // Polled once per frame by the waiting sequence: true once the download has finished, with or without a page.
  virtual bool isDone() = 0;
  // The page, or null when the download failed (error() says why).
  virtual std::shared_ptr<engine::AssetBundle> assetBundle() const = 0;
  virtual const std::string& error() const = 0;
  // How much of the page has arrived, 0..1.
  virtual double progress() { return isDone() ? 1.0 : 0.0; }
};

// Downloads page files by URL (the web build fetches every page before the game starts).
class IPageDownloader {
 public:
  virtual ~IPageDownloader() = default;
  virtual std::shared_ptr<PageDownload> GetAssetBundle(const std::string& url) = 0;
};

// The local stand-in for the asset host: a URL under baseUrl is served from the file of the same relative
// name in localFolder, after delaySeconds of unscaled time (and never in the frame it was asked for). No
// network is involved.
class LocalPageDownloader final : public IPageDownloader {
 public:
  LocalPageDownloader(std::string baseUrl, std::string localFolder, float delaySeconds = 0.0f);

  std::shared_ptr<PageDownload> GetAssetBundle(const std::string& url) override;

  const std::string& baseUrl() const { return baseUrl_; }
  const std::string& localFolder() const { return localFolder_; }
  float delaySeconds() const { return delay_; }
  int requestCount() const { return requests_; }

 private:
  std::string baseUrl_;
  std::string localFolder_;
  float delay_;
  int requests_ = 0;
};

// Pages from the asset host over the platform's web requests (fetch in the browser, libcurl on the desktop).
class WebPageDownloader final : public IPageDownloader {
 public:
  std::shared_ptr<PageDownload> GetAssetBundle(const std::string& url) override;
};

}  // namespace classic
