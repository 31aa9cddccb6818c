// Builds the copy of a hierarchy, then carries the authored fields over to it.
#include "engine/object/HierarchyCloner.h"

#include <stdexcept>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"
#include "engine/object/World.h"

namespace engine {

namespace {
// Packs the generation above the index, so distinct ids get distinct keys: index 5, generation 2
// gives 0x200000005.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
}  // namespace

// Passed to CopyRecord as its callback, with copies_ as the untyped context. An id without an
// entry comes back unchanged, so references to objects outside the cloned set stay on those
// objects.
ObjectId HierarchyCloner::Remap(ObjectId id, void* copies) {
  const auto& map = *static_cast<const std::unordered_map<uint64_t, ObjectId>*>(copies);
  auto it = map.find(Key(id));
  return it == map.end() ? id : it->second;
}

std::vector<GameObject*> HierarchyCloner::Clone(World& world, const std::vector<const GameObject*>& originals,
                                                Transform* parent, bool live) {
  if (parent && parent->GetGameObject().IsLive() != live) {
    throw std::logic_error("parent and clone must both be live or templates");
  }
  HierarchyCloner cloner(world);
  // The structure first, so every reference inside the hierarchy has its copy.
  std::vector<GameObject*> roots;
  for (const GameObject* original : originals) roots.push_back(cloner.CloneStructure(*original, nullptr));
  cloner.CopyFields();
  for (GameObject* root : roots) {
    // Linked directly instead of through SetParent, which would by request rewrite the local
    // values and also propagate activity. MarkChanged then drops world values worked out without
    // the parent.
    if (parent) {
      Transform& transform = root->GetTransform();
      transform.parent_ = parent;
      parent->children_.push_back(&transform);
      transform.MarkChanged();
    }
    if (!live) {
      // Templates track only their own flags.
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Ancestors are left out on purpose: an object with activeSelf_ true under an inactive one
        // still gets true here.
        object->activeInHierarchy_ = object->activeSelf_;
        for (Transform* child : object->GetTransform().Children()) stack.push_back(&child->GetGameObject());
      }
    }
  }
  return roots;
}

GameObject* HierarchyCloner::CloneStructure(const GameObject& source, Transform* parent) {
  GameObject* copy = world_.CreateTemplateObject(source.name_);
  copy->tag_ = source.tag_;
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  // Stays false when the clone is to go live; only the template branch of Clone sets it
  // afterwards.
  copy->activeInHierarchy_ = false;
  Transform& transform = copy->GetTransform();
  const Transform& from = source.GetTransform();
  transform.localPosition_ = from.localPosition_;
  transform.localRotation_ = from.localRotation_;
  transform.localScale_ = from.localScale_;
  if (parent) {
    transform.parent_ = parent;
    parent->children_.push_back(&transform);
  }
  // Both ids are entered because a field may refer to the game object or to its transform.
  copies_[Key(source.Id())] = copy->Id();
  copies_[Key(from.Id())] = transform.Id();
  // Index 0 is the Transform, which the new object already has and whose local values were copied
  // above.
  for (size_t i = 1; i < source.components_.size(); ++i) {
    const Component& component = *source.components_[i];
    // A component being destroyed gets no entry in copies_, so references to it are not remapped.
    if (component.destroying_) continue;
    const ComponentRegistry::Info* info = ComponentRegistry::FindByType(typeid(component));
    if (!info) throw std::logic_error("cannot clone an unregistered component type");
    std::unique_ptr<Component> clone = info->create();
    clone->gameObject_ = copy;
    clone->enabled_ = component.enabled_;
    clone->attachOrder_ = ++world_.attachCounter_;
    copies_[Key(component.Id())] = clone->Id();
    // The raw pointer stays good after the move below, since only ownership passes to the copy.
    components_.emplace_back(&component, clone.get());
    copy->components_.push_back(std::move(clone));
  }
  for (const Transform* child : from.children_) {
    if (!child->GetGameObject().destroying_) CloneStructure(child->GetGameObject(), &transform);
  }
  return copy;
}

void HierarchyCloner::CopyFields() {
  // The lambda captures nothing, so it converts to the plain function pointer CopyRecord takes.
  auto visit = [](void* component, FieldVisitor& visitor) { static_cast<Component*>(component)->Fields(visitor); };
  for (auto& [source, clone] : components_) CopyRecord(visit, clone, source, &Remap, &copies_);
}

}  // namespace engine
