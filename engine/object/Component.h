#pragma once
// Lifecycle contract of components. What exists when each hook runs:
//  Awake      the creation hook. Runs once, when the component is created on an
//             object that is active in the hierarchy (inside AddComponent,
//             Instantiate or the scene load), or at the object's first
//             activation. Runs for disabled components too. Components of the
//             same object created earlier have had their Awake; later ones exist
//             (GetComponent finds them) but have not. Objects further down the
//             same hierarchy exist but have not been awoken yet.
//  OnEnable   right after Awake when enabled, and whenever the component becomes
//             enabled and its object active in the hierarchy.
//  Start      once, just before the first Update, only while enabled (Behaviour).
//             Every Awake/OnEnable of a loaded scene has run by then.
//  OnDisable  when the component is disabled, its object deactivated, or just
//             before OnDestroy if it was enabled.
//  OnDestroy  once, at the end of the frame the object or component was
//             destroyed in, only if Awake ran. Other objects destroyed in the same
//             batch still resolve through their handles, but no Find returns them.
// Deactivating an object also stops every routine running on it.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;
class FieldVisitor;

class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  /// Components that can be switched off (behaviours, colliders, renderers) override both.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, awoken, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }
  /// Marked for the end-of-frame destroy (Get/FindComponent no longer return it).
  bool IsDestroying() const { return destroying_; }
  /// This component as a Behaviour, or null; cheaper than a dynamic_cast where
  /// events go to the components of many objects.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// The authored fields, in declaration order (loading, cloning, inspecting).
  virtual void Fields(FieldVisitor&) {}

  /// The registered name of this component's type.
  std::string_view TypeName() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class ComponentIndex;
  friend class HierarchyCloner;
  GameObject* gameObject_ = nullptr;
  uint64_t attachOrder_ = 0;     // orders the components of one object
  size_t indexSlot_ = SIZE_MAX;  // where it stands in the index's list of its type
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;        // OnEnable delivered and not yet undone by OnDisable
  bool destroying_ = false;  // marked for the end-of-frame destroy
};

}  // namespace engine
