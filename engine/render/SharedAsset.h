#pragma once
// A field holding a shared resource (mesh, material, texture), authored as its
// asset path. Loads go through T::LoadAsset(path) once per path and world, so
// every holder of one path shares one resource; a change to it shows in all.
#include <memory>
#include <string>

#include "engine/scene/AssetCache.h"

namespace engine {

template <class T>
class SharedAsset {
 public:
  SharedAsset() = default;
  SharedAsset(std::shared_ptr<T> resource, std::string path = {})
      : resource_(std::move(resource)), path_(std::move(path)) {}

  /// The resource of an asset path, shared per world; throws LoadError.
  static SharedAsset Load(const std::string& assetPath) {
    return SharedAsset(AssetCache<std::shared_ptr<T>>::Get(assetPath, [&assetPath] { return T::LoadAsset(assetPath); }),
                       assetPath);
  }

  /// The asset path it was loaded from; empty for a resource made in code.
  const std::string& Path() const { return path_; }
  T* Get() const { return resource_.get(); }
  const std::shared_ptr<T>& Share() const { return resource_; }
  T* operator->() const { return resource_.get(); }
  explicit operator bool() const { return resource_ != nullptr; }

 private:
  std::shared_ptr<T> resource_;
  std::string path_;
};

}  // namespace engine
