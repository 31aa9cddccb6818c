#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

namespace detail {
size_t NextTypeSlot();
/// A small number per looked-up type, so a lookup needs no hashing.
template <class T>
size_t TypeSlot() {
  static const size_t slot = NextTypeSlot();
  return slot;
}
}  // namespace detail

/// Live components by concrete type, each list in scene order (object creation
/// order, then the component's order on its object). A type lookup visits only
/// the lists whose type can match instead of every object of the scene.
/// Taking a component out leaves a hole in its slot, so freeing a few objects
/// costs no walk over a list of thousands; a list closes its holes once they
/// are as many as its components.
class ComponentIndex {
 public:
  void Add(Component& component);
  /// Takes out one component (destroyed on its own).
  void Remove(Component& component);
  /// Takes out every component of these objects, which are being freed.
  void RemoveObjects(const std::vector<GameObject*>& objects);

  /// First component of type T on an active object, not being destroyed, in scene order.
  template <class T>
  T* First() const;
  template <class T>
  std::vector<T*> All() const;

 private:
  struct List {
    std::vector<Component*> items;  // null where a component was taken out; the last is never null
    size_t holes = 0;
    std::vector<size_t> undecided;  // slots of queries made while the list was empty
  };
  struct Query {
    bool (*matches)(Component*);
    std::vector<const List*> lists;
  };

  template <class T>
  static bool Matches(Component* component) {
    return dynamic_cast<T*>(component) != nullptr;
  }
  const Query& QueryFor(size_t slot, bool (*matches)(Component*)) const;
  static bool Before(const Component& a, const Component& b) {
    const uint64_t orderA = a.GetGameObject().sceneOrder_, orderB = b.GetGameObject().sceneOrder_;
    return orderA != orderB ? orderA < orderB : a.attachOrder_ < b.attachOrder_;
  }
  static bool Findable(const Component* component) {
    return component && component->GetGameObject().Findable() && !component->IsDestroying();
  }
  static void CloseHoles(List& list);

  std::unordered_map<std::type_index, std::unique_ptr<List>> lists_;
  mutable std::vector<std::unique_ptr<Query>> queries_;  // by type slot, made on first lookup
};

template <class T>
T* ComponentIndex::First() const {
  const Query& query = QueryFor(detail::TypeSlot<T>(), &Matches<T>);
  Component* best = nullptr;
  for (const List* list : query.lists) {
    for (Component* component : list->items) {
      if (!Findable(component)) continue;
      if (!best || Before(*component, *best)) best = component;
      break;
    }
  }
  return best ? dynamic_cast<T*>(best) : nullptr;
}

template <class T>
std::vector<T*> ComponentIndex::All() const {
  const Query& query = QueryFor(detail::TypeSlot<T>(), &Matches<T>);
  std::vector<Component*> found;
  size_t listsUsed = 0;
  for (const List* list : query.lists) {
    const size_t before = found.size();
    for (Component* component : list->items) {
      if (Findable(component)) found.push_back(component);
    }
    if (found.size() > before) ++listsUsed;
  }
  if (listsUsed > 1) std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return Before(*a, *b); });
  std::vector<T*> result;
  result.reserve(found.size());
  for (Component* component : found) result.push_back(dynamic_cast<T*>(component));
  return result;
}

}  // namespace engine
