#pragma once
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

/// A field holding a template, authored as its asset path ("prefabs/coin.json").
class Prefab {
 public:
  Prefab() = default;
  /// Loads (once per world) and refers to the template; throws LoadError.
  static Prefab Load(const std::string& assetPath);
  static Prefab FromObject(GameObject* templateRoot);

  const std::string& Path() const { return path_; }
  GameObject* Get() const { return root_.Get(); }
  explicit operator bool() const { return static_cast<bool>(root_); }

 private:
  std::string path_;
  Ref<GameObject> root_;
};

}  // namespace engine
