/*
 * Builds a game object around its Transform, hands activation and attaching over to the owning
 * world, and offers named messages to its behaviours.
 */
#include "engine/object/GameObject.h"

#include "engine/object/Behaviour.h"
#include "engine/object/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool live)
    : world_(&world), name_(std::move(name)), activeInHierarchy_(true), live_(live) {
  // The transform must take index 0 of components_: HierarchyCloner copies it by hand and starts
  // its component loop at 1.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::SendMessage(std::string_view method) {
  bool handled = false;
  // Indexing with a fresh size check survives a handler that adds components, which could
  // invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
    if (behaviour && behaviour->IsActiveAndEnabled() && behaviour->HandleMessage(method)) handled = true;
  }
  return handled;
}

void GameObject::SetLayer(int layer) { layer_ = layer; }

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  return world_->AttachComponent(*this, std::move(component));
}

}  // namespace engine
