/*
 * Keeps a call list that can change while it is being walked. Each behaviour records its position
 * in hookSlots_[index_], or a marker when it is absent or still joining, so Leave finds an entry
 * without searching.
 */
#include "engine/object/HookList.h"

#include <algorithm>

#include "engine/object/Behaviour.h"

namespace engine {

void HookList::Join(Behaviour& behaviour) {
  uint32_t& slot = behaviour.hookSlots_[index_];
  if (slot != Behaviour::kNoSlot) return;
  slot = Behaviour::kJoining;
  joining_.push_back(&behaviour);
  dirty_ = true;
}

void HookList::Leave(Behaviour& behaviour) {
  uint32_t& slot = behaviour.hookSlots_[index_];
  if (slot == Behaviour::kNoSlot) return;
  if (slot == Behaviour::kJoining) {
    std::erase(joining_, &behaviour);
  } else {
    // Erasing here would shift the entries behind it, upsetting both a running pass and their
    // recorded slots.
    entries_[slot] = nullptr;
  }
  slot = Behaviour::kNoSlot;
  dirty_ = true;
}

void HookList::Prepare() {
  if (!dirty_) return;
  dirty_ = false;
  // Nulls must go before the merge, whose comparison dereferences every entry.
  std::erase(entries_, nullptr);
  if (!joining_.empty()) {
    auto byAwakeOrder = [](const Behaviour* a, const Behaviour* b) { return a->awakeOrder_ < b->awakeOrder_; };
    std::sort(joining_.begin(), joining_.end(), byAwakeOrder);
    std::vector<Behaviour*> merged;
    merged.reserve(entries_.size() + joining_.size());
    std::merge(entries_.begin(), entries_.end(), joining_.begin(), joining_.end(), std::back_inserter(merged),
               byAwakeOrder);
    entries_.swap(merged);
    joining_.clear();
  }
  // Dropping and merging move entries, and Leave trusts these numbers.
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->hookSlots_[index_] = static_cast<uint32_t>(i);
}

}  // namespace engine
