#pragma once
// Copying object hierarchies for Instantiate: structure first, then fields with inner references remapped.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;

class HierarchyCloner {
 public:
  /// Clones several roots as one set, so references between them land on the copies too.
  /// The copies are not live yet and no hook runs; `live` says whether the caller makes them
  /// live next (templates otherwise) and must match `parent`'s. Under a parent each root
  /// keeps its local placement.
  static std::vector<GameObject*> Clone(World& world, const std::vector<const GameObject*>& originals,
                                        Transform* parent, bool live);
  static GameObject* Clone(World& world, const GameObject& original, Transform* parent, bool live) {
    return Clone(world, {&original}, parent, live).front();
  }

 private:
  explicit HierarchyCloner(World& world) : world_(world) {}
  GameObject* CloneStructure(const GameObject& source, Transform* parent);
  void CopyFields();
  static ObjectId Remap(ObjectId id, void* copies);

  World& world_;
  std::unordered_map<uint64_t, ObjectId> copies_;  // original's id -> copy's id
  std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace engine
