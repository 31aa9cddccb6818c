/*
 * Maintains the per-type component lists and the cached queries that type lookups read. Add
 * connects a new list to the existing queries that accept it, and QueryFor connects a new query to
 * the existing lists. Matching needs a component as a sample, so a query that meets an empty list
 * waits in undecided until the next Add. Each indexed component's indexSlot_ mirrors its list
 * position, so Remove needs no search.
 */
#include "engine/object/ComponentIndex.h"

#include <algorithm>
#include <atomic>

namespace engine {

size_t detail::NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void ComponentIndex::Add(Component& component) {
  auto [it, created] = lists_.try_emplace(std::type_index(typeid(component)));
  if (created) {
    it->second = std::make_unique<List>();
    for (auto& query : queries_) {
      // Type slots are numbered across the whole program, so this index may have null entries for
      // types it was never asked for.
      if (query && query->matches(&component)) query->lists.push_back(it->second.get());
    }
  }
  List& entry = *it->second;
  for (size_t slot : entry.undecided) {
    if (queries_[slot]->matches(&component)) queries_[slot]->lists.push_back(&entry);
  }
  entry.undecided.clear();
  std::vector<Component*>& list = entry.items;
  // Nearly always the newest component of the newest object: an append.
  if (list.empty() || Before(*list.back(), component)) {
    component.indexSlot_ = list.size();
    list.push_back(&component);
    return;
  }
  // Before dereferences its arguments, so the binary search cannot run over null holes.
  CloseHoles(entry);
  const auto at = list.insert(std::upper_bound(list.begin(), list.end(), &component,
                                               [](const Component* a, const Component* b) { return Before(*a, *b); }),
                              &component);
  for (auto moved = at; moved != list.end(); ++moved) (*moved)->indexSlot_ = static_cast<size_t>(moved - list.begin());
}

void ComponentIndex::Remove(Component& component) {
  if (component.indexSlot_ == SIZE_MAX) return;
  // typeid must still see the concrete type, so removal has to come before the component's
  // destructor runs.
  auto it = lists_.find(std::type_index(typeid(component)));
  if (it == lists_.end()) return;
  List& entry = *it->second;
  std::vector<Component*>& list = entry.items;
  const size_t slot = component.indexSlot_;
  if (slot >= list.size() || list[slot] != &component) return;
  component.indexSlot_ = SIZE_MAX;
  list[slot] = nullptr;
  ++entry.holes;
  // Trimming keeps the last item non-null, which Add and QueryFor rely on when they read back().
  while (!list.empty() && !list.back()) {
    list.pop_back();
    --entry.holes;
  }
  // With 10 slots left, 5 holes stay and a sixth triggers the compaction.
  if (entry.holes * 2 > list.size()) CloseHoles(entry);
}

void ComponentIndex::RemoveObjects(const std::vector<GameObject*>& objects) {
  for (const GameObject* object : objects) {
    for (const auto& component : object->Components()) Remove(*component);
  }
}

void ComponentIndex::CloseHoles(List& list) {
  if (list.holes == 0) return;
  std::erase(list.items, nullptr);
  list.holes = 0;
  for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->indexSlot_ = i;
}

const ComponentIndex::Query& ComponentIndex::QueryFor(size_t slot, bool (*matches)(Component*)) const {
  if (slot >= queries_.size()) queries_.resize(slot + 1);
  // Queries are held by pointer, so a returned reference survives later growth of the vector.
  std::unique_ptr<Query>& query = queries_[slot];
  if (!query) {
    query = std::make_unique<Query>();
    query->matches = matches;
    for (const auto& [type, list] : lists_) {
      if (list->items.empty()) {
        list->undecided.push_back(slot);
      } else if (matches(list->items.back())) {
        query->lists.push_back(list.get());
      }
    }
  }
  return *query;
}

}  // namespace engine
