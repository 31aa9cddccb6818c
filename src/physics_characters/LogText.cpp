/*
 * Joins the owning object's name and the component's type name into one label.
 */
#include "physics_characters/LogText.h"

#include "engine/object/GameObject.h"

std::string LogText::Of(const engine::Component* component) {
  if (!component) return "Null";
  return component->GetGameObject().Name() + " (" + std::string(component->TypeName()) + ")";
}
