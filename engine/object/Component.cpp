/*
 * Reaches the transform and the world through the owning object, which must be set before either
 * call.
 */
#include "engine/object/Component.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) { gameObject_->GetWorld().SetComponentEnabled(*this, enabled); }

// typeid sees the most derived type. An unregistered type yields the implementation's raw type
// name.
std::string_view Component::TypeName() const {
  const ComponentRegistry::Info* info = ComponentRegistry::FindByType(typeid(*this));
  return info ? std::string_view(info->name) : std::string_view(typeid(*this).name());
}

}  // namespace engine
