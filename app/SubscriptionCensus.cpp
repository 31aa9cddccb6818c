#include "SubscriptionCensus.h"

#include <algorithm>
#include <unordered_set>

#include "core/EventsManager.h"
#include "crowd/Crew.h"
#include "crowd/Finish.h"
#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "engine/platform/Input.h"
#include "game/Runtime.h"
#include "level/BankDoor.h"
#include "level/Money.h"

namespace {

/// Every address a live component may have subscribed under: as a component,
/// as its whole object, and as an event-bus handler.
std::unordered_set<const void*> LiveOwners(const engine::World& world) {
  std::unordered_set<const void*> owners;
  for (const engine::GameObject* object : world.Objects()) {
    for (const auto& component : object->Components()) {
      owners.insert(component.get());
      owners.insert(dynamic_cast<const void*>(component.get()));
      if (const auto* handler = dynamic_cast<const IEventHandler*>(component.get())) owners.insert(handler);
    }
  }
  return owners;
}

template <class Owner>
SubscriptionCount Count(const char* what, const std::vector<Owner>& owners, const std::unordered_set<const void*>& live) {
  const auto stale = std::count_if(owners.begin(), owners.end(), [&](Owner owner) { return !live.contains(owner); });
  return {what, owners.size(), static_cast<size_t>(stale)};
}

}  // namespace

std::vector<SubscriptionCount> CountSubscriptions(const engine::World& world) {
  const std::unordered_set<const void*> live = LiveOwners(world);
  const auto* input = world.FindSystem<engine::InputSystem>();
  return {
      Count("the event bus", EventsManager::Instance().Handlers(), live),
      Count("Crew::OnSetPlayersCount", Crew::OnSetPlayersCount.Owners(), live),
      Count("Crew::OnUpdateCurrentPlayers", Crew::OnUpdateCurrentPlayers.Owners(), live),
      Count("Crew::OnLose", Crew::OnLose.Owners(), live),
      Count("Player::OnDie", Player::OnDie.Owners(), live),
      Count("Enemy::OnDie", Enemy::OnDie.Owners(), live),
      Count("Finish::OnWin", Finish::OnWin.Owners(), live),
      Count("BankDoor::OnCompleteFirstStage", BankDoor::OnCompleteFirstStage.Owners(), live),
      Count("Money::OnUpdateCash", Money::OnUpdateCash.Owners(), live),
      Count("Runtime::OnSpawnLevel", Runtime::OnSpawnLevel.Owners(), live),
      Count("InputSystem::onFocusChanged", input ? input->onFocusChanged.Owners() : std::vector<const void*>{}, live),
  };
}
