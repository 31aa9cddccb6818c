#pragma once
#include <string>

#include "engine/object/ComponentRegistry.h"

/// The qualified name of a component type, namespaces joined with dots.
template <class T>
std::string FullTypeName() {
  std::string name = engine::ComponentRegistry::QualifiedName(typeid(T));
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
  return name;
}

/// The class name without its namespace.
template <class T>
std::string ShortTypeName() {
  const std::string name = engine::ComponentRegistry::QualifiedName(typeid(T));
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
