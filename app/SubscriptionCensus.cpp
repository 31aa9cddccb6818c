/*
 * Gathers handler totals and stale counts from the event bus and the event registry into one list.
 */
#include "SubscriptionCensus.h"

#include "core/EventsManager.h"
#include "engine/object/EventRegistry.h"

std::vector<SubscriptionCount> CountSubscriptions(const engine::World& world) {
  const EventsManager* bus = world.FindService<EventsManager>();
  // The bus entry is there even without a bus, with zero counts.
  std::vector<SubscriptionCount> counts{
      {"the event bus", bus ? bus->TotalSubscriberCount() : 0, bus ? bus->StaleSubscriberCount() : 0}};
  if (const auto* events = world.FindService<engine::EventRegistry>()) {
    for (const engine::EventRegistry::Census& event : events->List())
      counts.push_back({event.name, event.count, event.stale});
  }
  return counts;
}
