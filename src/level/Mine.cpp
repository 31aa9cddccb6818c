/*
 * A Player entering the trigger dies at once, and a routine then swells the `mine` transform over
 * the following frames before destroying `bombRoot`. The flag `isIdling` links the two halves,
 * limiting the mine to one victim.
 */
#include "level/Mine.h"

#include "crowd/Player.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "game/CameraShake.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(Mine, Mine);

namespace {
constexpr float kBlastShake = 0.3f;
}

void Mine::OnTriggerEnter(engine::Collider& other) {
  if (!isIdling) return;
  Player* victim = other.GetGameObject().GetComponent<Player>();
  if (!victim) return;
  GameSounds::Play(GameSound::MineExplosion, GetTransform().Position());
  CameraShake::Start(kBlastShake);
  victim->Die(true);
  // Cleared only after a Player was found, so other colliders do not use the mine up.
  isIdling = false;
  if (mineMesh) mineMesh->SetEnabled(false);
  if (engine::GameObject* effect = BoomVFX.Get()) {
    engine::Instantiate(*effect, GetTransform().Position(), engine::Identity());
  }
  StartRoutine(ExplodingC());
}

engine::Routine Mine::ExplodingC() {
  float t = 0;
  const engine::Vec3 start = mine ? mine->LocalScale() : engine::Vec3{1, 1, 1};
  while (t <= 1) {
    // With no swelling time the blast is full size at once.
    t += engine::Time::DeltaTime() / explodingSpeed;
    // Interpolates from the starting scale to `multiplayerRadius` times it: a factor of 3 gives
    // twice the start size halfway. The clamp holds the last step, where `t` passes 1.
    if (mine) mine->SetLocalScale(start + (start * multiplayerRadius - start) * engine::Clamp01(t));
    co_await engine::NextFrame();
  }
  engine::Destroy(bombRoot.Get());
}
