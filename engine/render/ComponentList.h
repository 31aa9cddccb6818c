#pragma once
// The enabled components of one kind, kept by a system. Components add
// themselves in OnEnable and remove themselves in OnDisable; the hook contract
// sends OnDisable before any destroy, so the list never holds a dead pointer.
#include <cstddef>
#include <vector>

namespace engine {

/// A component's place in a ComponentList; kept by the list.
struct ListSlot {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t index = kNone;
};

template <class T>
class ComponentList {
 public:
  void Add(T* item, ListSlot& slot) {
    if (slot.index != ListSlot::kNone) return;
    slot.index = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }

  /// Moves the last entry into the gap, so the order is not kept.
  void Remove(ListSlot& slot) {
    if (slot.index == ListSlot::kNone) return;
    const size_t index = slot.index;
    items_[index] = items_.back();
    slots_[index] = slots_.back();
    slots_[index]->index = index;
    items_.pop_back();
    slots_.pop_back();
    slot.index = ListSlot::kNone;
  }

  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<ListSlot*> slots_;
};

}  // namespace engine
