/*
 * Hands out registry slots and takes them back, reusing the last freed first. The generation moves
 * on at both steps, so ids from earlier use stop matching.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& slot = slots[index];
  // Skips 0 on wrap-around, since 0 means no object.
  if (++slot.generation == 0) slot.generation = 1;
  slot.object = object;
  return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  // A repeated release fails here, so its slot isn't freed twice.
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  Slot& slot = slots[id.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id.index);
}

}  // namespace engine
