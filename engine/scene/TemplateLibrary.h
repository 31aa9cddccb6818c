#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/World.h"

namespace engine {

/// Loaded templates of the running world, by asset path, each loaded once.
class TemplateLibrary final : public System {
 public:
  explicit TemplateLibrary(World& world) : world_(world) {}

  /// The template root; throws LoadError (also for a template that nests itself).
  GameObject& Get(const std::string& assetPath);
  /// Null when no such file exists; throws LoadError when it exists but is bad.
  GameObject* TryGet(const std::string& assetPath);
  /// The roots of a scene file, loaded once.
  const std::vector<Ref<GameObject>>& GetScene(const std::string& assetPath);

 private:
  World& world_;
  std::map<std::string, Ref<GameObject>> templates_;
  std::map<std::string, std::vector<Ref<GameObject>>> scenes_;
  std::vector<std::string> loading_;
};

}  // namespace engine
