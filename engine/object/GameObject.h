#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"

namespace engine {

class World;

/// A named node of the scene: a transform plus components, a tag and a layer.
/// Game objects are created and owned by the world (CreateGameObject,
/// Instantiate, scene loads); templates are game objects that never go live.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, bool live);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  /// False for template objects, which never receive hooks.
  bool IsLive() const { return live_; }
  /// True while the end-of-frame destroy runs its hooks, until the object is gone.
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  /// Adds a component made elsewhere (by type name, when loading data).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Offers a named method call to every active behaviour of this object; true if one handled it.
  bool SendMessage(std::string_view method);

  /// What the Find lookups return: active, and neither destroyed nor due for the end-of-frame destroy.
  bool Findable() const { return activeInHierarchy_ && !destroying_ && !destroyRequested_; }

 private:
  friend class World;
  friend class Transform;
  friend class ComponentIndex;
  friend class HierarchyCloner;
  Component* Attach(std::unique_ptr<Component> component);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_;
  bool live_;
  bool destroying_ = false;
  bool destroyRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  uint64_t sceneOrder_ = 0;  // when it went live: the order lookups follow
  size_t ownedSlot_ = 0;     // where the world keeps it, so freeing it needs no search
  size_t liveSlot_ = 0;      // where it stands among the live objects
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  if constexpr (std::is_default_constructible_v<T>) ComponentRegistry::Ensure<T>();
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) found.push_back(match);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->Children()) {
    if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_ && live_) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : transform_->Children()) {
    for (T* inChild : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(inChild);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* node = transform_; node; node = node->Parent()) {
    if (T* found = node->GetGameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
