/*
 * Measures each frame how far a collected key is from the door, and opens when it is near enough.
 * Clearing isClosed makes the opening happen once.
 */
#include "level/Door.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(Door, Door);

namespace {
constexpr int kOpenDoorLayer = 0;
}

void Door::Awake() {
  if (!doorAnimator) return;
  doorAnimator->SetEnabled(true);
  doorAnimator->SetBool("On", false);
}

void Door::Update() {
  if (!hasKey || !isClosed || !key) return;
  // The limit itself counts as near: with distanceForOpen 3, a key at 3 opens the door and one at
  // 3.1 does not.
  if (glm::distance(GetTransform().Position(), key->Position()) > distanceForOpen) return;
  isClosed = false;
  GameSounds::Play(GameSound::DoorOpen, GetTransform().Position());
  if (doorAnimator) doorAnimator->SetBool("On", true);
  GetGameObject().SetLayer(kOpenDoorLayer);
  engine::Destroy(doorLock.Get());
  engine::Destroy(&key->GetGameObject());
}
