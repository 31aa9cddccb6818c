#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Identity of a scene object: a slot in the process-wide registry plus the
/// slot's generation when the object took it. Generation 0 means no object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  explicit operator bool() const { return generation != 0; }
};

class Object;

/// Slot table behind every handle. Slots are reused; their generation moves on,
/// so an old handle never resolves to a newer object in the same slot.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  // Resolve runs for every handle use: the table is reached without a call.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a zero id never resolves
    return slots;
  }
  static std::vector<uint32_t>& FreeSlots();
};

/// Base of everything a handle can point to: game objects and components.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
