/*
 * Keeps one sorted component list per concrete type and caches, per looked-up type, which lists
 * match it. Add and QueryFor share the matching work: whichever comes second, the list or the
 * query, links the two. Both removals leave emptied lists in place, so cached list pointers stay
 * valid.
 */
#include "engine/object/ComponentIndex.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace engine {

size_t detail::NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void ComponentIndex::Add(Component& component) {
  auto [it, created] = lists_.try_emplace(std::type_index(typeid(component)));
  if (created) {
    // The list lives on the heap because queries hold its address, which must survive a rehash of
    // the map.
    it->second = std::make_unique<List>();
    // Slots are numbered across the whole process, so entries not yet looked up here are null.
    for (auto& query : queries_) {
      if (query && query->matches(&component)) query->lists.push_back(it->second.get());
    }
  }
  List& entry = *it->second;
  // Matching needs an instance to cast, so queries made while this list was empty are settled now,
  // by its first new component.
  for (size_t slot : entry.undecided) {
    if (queries_[slot]->matches(&component)) queries_[slot]->lists.push_back(&entry);
  }
  entry.undecided.clear();
  std::vector<Component*>& list = entry.items;
  // Nearly always the newest component of the newest object: an append.
  if (list.empty() || Before(*list.back(), component)) {
    list.push_back(&component);
  } else {
    list.insert(std::upper_bound(list.begin(), list.end(), &component,
                                 [](const Component* a, const Component* b) { return Before(*a, *b); }),
                &component);
  }
}

void ComponentIndex::Remove(Component& component) {
  auto it = lists_.find(std::type_index(typeid(component)));
  if (it == lists_.end()) return;
  std::vector<Component*>& list = it->second->items;
  // The binary search finds the component only if its order values are unchanged since Add.
  auto at = std::lower_bound(list.begin(), list.end(), &component,
                             [](const Component* a, const Component* b) { return Before(*a, *b); });
  if (at != list.end() && *at == &component) list.erase(at);
}

// Filters each affected list once instead of searching per component. The filter goes by the
// object's destroying flag, so the objects must be flagged already and still be alive.
void ComponentIndex::RemoveObjects(const std::vector<GameObject*>& objects) {
  std::unordered_set<List*> touched;
  for (const GameObject* object : objects) {
    for (const auto& component : object->Components()) {
      auto it = lists_.find(std::type_index(typeid(*component)));
      if (it != lists_.end()) touched.insert(it->second.get());
    }
  }
  for (List* list : touched) {
    std::erase_if(list->items, [](const Component* component) { return component->GetGameObject().IsDestroying(); });
  }
}

const ComponentIndex::Query& ComponentIndex::QueryFor(size_t slot, bool (*matches)(Component*)) const {
  if (slot >= queries_.size()) queries_.resize(slot + 1);
  std::unique_ptr<Query>& query = queries_[slot];
  if (!query) {
    query = std::make_unique<Query>();
    query->matches = matches;
    for (const auto& [type, list] : lists_) {
      if (list->items.empty()) {
        // With no instance to test, the decision is left to the next Add.
        list->undecided.push_back(slot);
      } else if (matches(list->items.front())) {
        query->lists.push_back(list.get());
      }
    }
  }
  return *query;
}

}  // namespace engine
