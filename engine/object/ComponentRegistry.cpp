/*
 * Holds the process-wide tables that map component names and types to their factories. Register
 * fills them, and both lookups return null for an unknown key.
 */
#include "engine/object/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct Tables {
  std::vector<std::unique_ptr<ComponentRegistry::Info>> infos;
  std::unordered_map<std::string, const ComponentRegistry::Info*> byName;
  std::unordered_map<std::type_index, const ComponentRegistry::Info*> byType;
};
// Built on first use, so registrars running during static initialization find it ready whatever
// the order of the source files.
Tables& GetTables() {
  static Tables tables;
  return tables;
}
}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory create) {
  Tables& tables = GetTables();
  if (auto it = tables.byName.find(name); it != tables.byName.end()) {
    // Repeating the same name and type is harmless; the first factory stays.
    if (it->second->type == type) return;
    throw std::logic_error("component name registered twice: " + name);
  }
  auto info = std::make_unique<Info>(Info{std::move(name), type, std::move(create)});
  tables.byName[info->name] = info.get();
  // emplace keeps an earlier entry, so a type registered under two names is found by both, but
  // FindByType reports the first.
  tables.byType.emplace(type, info.get());
  tables.infos.push_back(std::move(info));
}

const ComponentRegistry::Info* ComponentRegistry::FindByName(std::string_view name) {
  Tables& tables = GetTables();
  auto it = tables.byName.find(std::string(name));
  return it == tables.byName.end() ? nullptr : it->second;
}

const ComponentRegistry::Info* ComponentRegistry::FindByType(std::type_index type) {
  Tables& tables = GetTables();
  auto it = tables.byType.find(type);
  return it == tables.byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::QualifiedName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates with malloc, so the result is released with free, which accepts null
  // on failure.
  std::free(demangled);
  return name;
}

}  // namespace engine
