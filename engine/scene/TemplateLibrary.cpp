/*
 * Caches templates and scene roots by asset path, building them through TemplateLoader on a miss.
 * The loader calls back into Get for nested templates, so loading_ works as a stack of the paths
 * in progress.
 */
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>

#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"

namespace engine {

GameObject& TemplateLibrary::Get(const std::string& assetPath) {
  if (auto it = templates_.find(assetPath); it != templates_.end() && it->second) return *it->second;
  // When a nests b and b nests a, the second request for a finds loading_ = {a, b} and is refused
  // instead of recursing without end.
  if (std::find(loading_.begin(), loading_.end(), assetPath) != loading_.end()) {
    throw LoadError(assetPath, "", "the template contains itself");
  }
  loading_.push_back(assetPath);
  GameObject* root = nullptr;
  try {
    root = TemplateLoader::LoadTemplate(world_, assetPath);
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  // Stored only after success, so a path that failed is tried again.
  templates_[assetPath] = root;
  return *root;
}

GameObject* TemplateLibrary::TryGet(const std::string& assetPath) {
  if (!Assets::Exists(assetPath)) return nullptr;
  return &Get(assetPath);
}

const std::vector<Ref<GameObject>>& TemplateLibrary::GetScene(const std::string& assetPath) {
  if (auto it = scenes_.find(assetPath); it != scenes_.end()) return it->second;
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : TemplateLoader::LoadScene(world_, assetPath)) roots.emplace_back(root);
  return scenes_[assetPath] = std::move(roots);
}

}  // namespace engine
