#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/World.h"

namespace engine {

/// The world's named events: callbacks any instance may raise and whose
/// listeners do not know the instance. They live as long as the world (scene
/// loads keep them), so a new world starts with none subscribed.
class EventRegistry {
 public:
  /// How many handlers an event has, and how many of them belong to owners that are gone.
  struct Census {
    std::string name;
    size_t count;
    size_t stale;
  };

  /// The event of this name, made on first use; a name used with other arguments is a logic error.
  template <class... Args>
  Event<Args...>& Get(std::string_view name) {
    for (const auto& slot : slots_) {
      if (slot->name != name) continue;
      if (slot->type != std::type_index(typeid(Event<Args...>)))
        throw std::logic_error("event " + std::string(name) + " is used with two argument lists");
      return static_cast<Holder<Args...>&>(*slot).event;
    }
    auto holder = std::make_unique<Holder<Args...>>(std::string(name));
    Event<Args...>& event = holder->event;
    slots_.push_back(std::move(holder));
    return event;
  }

  /// Every event made so far, in the order of first use.
  std::vector<Census> List() const {
    std::vector<Census> list;
    for (const auto& slot : slots_) list.push_back({slot->name, slot->Count(), slot->StaleCount()});
    return list;
  }

 private:
  struct Slot {
    Slot(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    virtual ~Slot() = default;
    virtual size_t Count() const = 0;
    virtual size_t StaleCount() const = 0;
    std::string name;
    std::type_index type;
  };
  template <class... Args>
  struct Holder : Slot {
    explicit Holder(std::string n) : Slot(std::move(n), typeid(Event<Args...>)) {}
    size_t Count() const override { return event.Count(); }
    size_t StaleCount() const override { return event.StaleCount(); }
    Event<Args...> event;
  };
  std::vector<std::unique_ptr<Slot>> slots_;
};

/// The current world's event of this name.
template <class... Args>
Event<Args...>& WorldEvent(std::string_view name) {
  return World::Current().Service<EventRegistry>().Get<Args...>(name);
}

}  // namespace engine
