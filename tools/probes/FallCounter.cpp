#include "probes/FallCounter.h"

#include <algorithm>

#include "character/CharacterHealth.h"
#include "crowd/Player.h"

void FallCounter::Observe() {
  for (Player* player : world_.FindObjectsOfType<Player>()) {
    // The dead do not count: a ragdoll may sink through what it lies on.
    if (!player->characterHealth || !player->characterHealth->isAlive) continue;
    const engine::Vec3 at = player->GetTransform().Position();
    if (at.y >= kFallenHeight) continue;
    const engine::ObjectId id = player->GetGameObject().Id();
    if (std::find(counted_.begin(), counted_.end(), id) != counted_.end()) continue;
    counted_.push_back(id);
    falls_.push_back({at, world_.Clock().time});
  }
}
