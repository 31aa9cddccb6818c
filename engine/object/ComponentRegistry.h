#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/object/Component.h"

namespace engine {

/// Component types by name, for loading from data and for cloning.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  struct Info {
    std::string name;
    std::type_index type;
    Factory create;
  };

  /// Registers a type under a name; a second type under the same name is a programming error.
  static void Register(std::string name, std::type_index type, Factory create);
  static const Info* FindByName(std::string_view name);
  static const Info* FindByType(std::type_index type);

  template <class T>
  static const Info& Ensure() {
    if (const Info* info = FindByType(typeid(T))) return *info;
    Register(QualifiedName(typeid(T)), typeid(T), [] { return std::make_unique<T>(); });
    return *FindByType(typeid(T));
  }

  /// The demangled C++ name, namespaces included.
  static std::string QualifiedName(std::type_index type);
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};
}  // namespace detail

}  // namespace engine

/// Registers a component type under its short (unqualified) name, for scene files.
#define THRONG_COMPONENT(Type, Name) \
  static const ::engine::detail::ComponentRegistrar<Type> throngRegistrar_##Name { #Name }
