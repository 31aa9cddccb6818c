#pragma once
// A field holding a shared resource (mesh, material, texture), authored as its
// asset path. Loads go through T::LoadAsset(path) once per path and world, so
// every holder of one path shares one resource; a change to it shows in all.
#include <map>
#include <memory>
#include <string>

#include "engine/object/World.h"

namespace engine {

template <class T>
class SharedAsset {
 public:
  SharedAsset() = default;
  SharedAsset(std::shared_ptr<T> resource, std::string path = {})
      : resource_(std::move(resource)), path_(std::move(path)) {}

  /// The resource of an asset path, shared per world; throws LoadError.
  static SharedAsset Load(const std::string& assetPath) {
    static uint64_t epoch = 0;
    static std::map<std::string, std::shared_ptr<T>> cache;
    const World* world = World::CurrentOrNull();
    const uint64_t current = world ? world->Epoch() : 0;
    if (current != epoch) {
      cache.clear();
      epoch = current;
    }
    auto found = cache.find(assetPath);
    if (found == cache.end()) found = cache.emplace(assetPath, T::LoadAsset(assetPath)).first;
    return SharedAsset(found->second, assetPath);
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
