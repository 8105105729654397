/*
 * Carries a path and a type until Execute stores the result of the load, which callers then read.
 */
#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/resources/Asset.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

// Resources::LoadAsync: the asset (or none) once done.
class ResourceRequest final : public AsyncOperation {
 public:
  ResourceRequest(std::string path, std::type_index type) : path_(std::move(path)), type_(type) {}

  const std::shared_ptr<Asset>& asset() const { return asset_; }
  // Null as well when the loaded asset is not a T.
  template <class T>
  std::shared_ptr<T> asset() const {
    return std::dynamic_pointer_cast<T>(asset_);
  }
  const std::string& path() const { return path_; }

 protected:
  void Execute() override;

 private:
  std::string path_;
  std::type_index type_;
  // Null until Execute has run, and afterwards too when the load gave nothing.
  std::shared_ptr<Asset> asset_;
};

}  // namespace engine
