/*
 * Makes Prefab handles, either through the current world's TemplateLibrary or around an object
 * already built, whose name then serves as the path.
 */
#include "engine/scene/Prefab.h"

#include "engine/object/World.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

Prefab Prefab::Load(const std::string& assetPath) {
  Prefab prefab;
  prefab.path_ = assetPath;
  prefab.root_ = &World::Current().GetSystem<TemplateLibrary>().Get(assetPath);
  return prefab;
}

Prefab Prefab::FromObject(GameObject* templateRoot) {
  Prefab prefab;
  prefab.root_ = templateRoot;
  if (templateRoot) prefab.path_ = templateRoot->Name();
  return prefab;
}

}  // namespace engine
