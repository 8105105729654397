#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Asset;
}

namespace City {

// A loader the City resource facade can switch between. A request names its asset twice: by page and asset
// name (SetABPath) and by its path in the asset tree (SetAssetPath); then LoadRes fetches it.
class IResLoader {
 public:
  virtual ~IResLoader() = default;

  virtual const std::string& AbPageName() const = 0;
  virtual void SetAbPageName(const std::string& v) = 0;
  virtual const std::string& AbResName() const = 0;
  virtual void SetAbResName(const std::string& v) = 0;
  virtual const std::string& AssetPath() const = 0;
  virtual void SetAssetPath(const std::string& v) = 0;
  virtual const std::string& AssetResName() const = 0;
  virtual void SetAssetResName(const std::string& v) = 0;

  virtual void InitRes(std::function<void()> onComplete) = 0;
  virtual void SetABPath(const std::string& abPageName, const std::string& abResName) = 0;
  virtual void SetAssetPath(const std::string& assetPath, const std::string& assetResName) = 0;
  // The asset of the last request as the given type, or none.
  virtual std::shared_ptr<engine::Asset> LoadRes(std::type_index type) = 0;

  template <class T>
  std::shared_ptr<T> LoadRes() {
    return std::dynamic_pointer_cast<T>(LoadRes(std::type_index(typeid(T))));
  }
};

// A loader that keeps the four names of the last request; its start-up does nothing. Every kind builds on it.
class NamedResLoader : public IResLoader {
 public:
  std::string abPageName, abResName, assetPath, assetResName;

  const std::string& AbPageName() const override { return abPageName; }
  void SetAbPageName(const std::string& v) override { abPageName = v; }
  const std::string& AbResName() const override { return abResName; }
  void SetAbResName(const std::string& v) override { abResName = v; }
  const std::string& AssetPath() const override { return assetPath; }
  void SetAssetPath(const std::string& v) override { assetPath = v; }
  const std::string& AssetResName() const override { return assetResName; }
  void SetAssetResName(const std::string& v) override { assetResName = v; }

  void InitRes(std::function<void()> /*onComplete*/) override {}
  void SetABPath(const std::string& pageName, const std::string& resName) override {
    abPageName = pageName;
    abResName = resName;
  }
  void SetAssetPath(const std::string& pathName, const std::string& resName) override {
    assetPath = pathName;
    assetResName = resName;
  }
};

}  // namespace City
