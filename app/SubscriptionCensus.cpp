#include "SubscriptionCensus.h"

#include <algorithm>
#include <unordered_set>

#include "core/EventsManager.h"
#include "engine/object/EventRegistry.h"

namespace {

/// The bus holds plain handler pointers: a handler is live while a component of the world is it.
SubscriptionCount CountBus(const engine::World& world) {
  std::unordered_set<const IEventHandler*> live;
  for (const engine::GameObject* object : world.Objects()) {
    for (const auto& component : object->Components()) {
      if (const auto* handler = dynamic_cast<const IEventHandler*>(component.get())) live.insert(handler);
    }
  }
  const EventsManager* bus = world.FindService<EventsManager>();
  const std::vector<const IEventHandler*> handlers = bus ? bus->Handlers() : std::vector<const IEventHandler*>{};
  const auto stale =
      std::count_if(handlers.begin(), handlers.end(), [&](auto* handler) { return !live.contains(handler); });
  return {"the event bus", handlers.size(), static_cast<size_t>(stale)};
}

}  // namespace

std::vector<SubscriptionCount> CountSubscriptions(const engine::World& world) {
  std::vector<SubscriptionCount> counts{CountBus(world)};
  if (const auto* events = world.FindService<engine::EventRegistry>()) {
    for (const engine::EventRegistry::Census& event : events->List())
      counts.push_back({event.name, event.count, event.stale});
  }
  return counts;
}
