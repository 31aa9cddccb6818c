#pragma once
// Loaded assets of one kind, shared by key within the running world. The world
// owns the cache as a service, so a scene load keeps what was loaded, and the
// entries go with the world: a new world reads its files afresh and nothing
// loaded by one world stays alive for the next.
#include <map>
#include <string>
#include <utility>

#include "engine/object/World.h"

namespace engine {

template <class Value>
class AssetCache {
 public:
  /// The current world's value under `key`, made by `load()` on first use; a
  /// load that throws leaves nothing behind. Without a world nothing is kept.
  template <class Load>
  static Value Get(const std::string& key, Load&& load) {
    World* world = World::CurrentOrNull();
    if (!world) return std::forward<Load>(load)();
    std::map<std::string, Value>& entries = world->Service<AssetCache>().entries_;
    if (auto found = entries.find(key); found != entries.end()) return found->second;
    Value value = std::forward<Load>(load)();
    return entries.emplace(key, std::move(value)).first->second;
  }

 private:
  std::map<std::string, Value> entries_;
};

}  // namespace engine
