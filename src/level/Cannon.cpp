/*
 * Fires from a routine begun on waking and, in Move mode, carries a body along a path while the
 * track texture scrolls. The two are independent, so a cannon in Stay mode still shoots. The
 * distance travelled is what places the body: Update advances it, and a changed path sets it anew.
 * Each shot takes its aim from the muzzle and target positions of that moment.
 */
#include "level/Cannon.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "game/GameSounds.h"
#include "level/Bullet.h"

THRONG_COMPONENT(Cannon, Cannon);

namespace {
constexpr float kTrackScrollPerFrame = 0.1f;
}

void Cannon::Fields(engine::FieldVisitor& f) {
  f("_cannonMode", _cannonMode)("trackMR", trackMR)("cannon", cannon)("rurret", rurret)("shootVFX", shootVFX);
  f("bullet", bullet)("bulletSpawnTransform", bulletSpawnTransform)("bulletTargetTransform", bulletTargetTransform);
  f("bulletSpeed", bulletSpeed)("shootDelay", shootDelay)("lifeTime", lifeTime)("path", path)("endOfPath", endOfPath);
  f("moveSpeed", moveSpeed)("speedOffset", speedOffset)("distanceTravelled", distanceTravelled);
}

void Cannon::Awake() {
  // Reported once here, because Shoot skips such a template without a word on every round.
  if (bullet && !bullet.Get()->GetComponent<Bullet>()) {
    engine::Log::Error("Cannon '" + GetGameObject().Name() + "': field 'bullet' (" + bullet.Path() +
                       ") has no Bullet component; it fires no bullets");
  }
  if (path && _cannonMode == CannonMode::Move) pathUpdated_ = path->PathUpdated.Subscribe(this, &Cannon::OnPathChanged);
  StartRoutine(InstantiateBulletC());
}

void Cannon::Update() {
  if (_cannonMode != CannonMode::Move) return;
  MoveCannon();
  UpdateTrackOffset();
}

void Cannon::MoveCannon() {
  if (!path) return;
  // The distance is never wrapped here; endOfPath tells the path how to read a value beyond its
  // end.
  distanceTravelled += moveSpeed * engine::Time::DeltaTime();
  if (cannon) {
    cannon->GetTransform().SetPositionAndRotation(path->GetPointAtDistance(distanceTravelled, endOfPath),
                                                  path->GetRotationAtDistance(distanceTravelled, endOfPath));
  }
}

void Cannon::UpdateTrackOffset() {
  // Per frame, whatever the frame time, at the level's pace (still while paused).
  speedOffset -= kTrackScrollPerFrame * engine::Time::TimeScale();
  if (trackMR) trackMR->GetMaterial()->SetMainTextureOffset({speedOffset, 0});
}

void Cannon::OnPathChanged() {
  // On a reshaped path the old distance may mean a different place, so travel resumes from the
  // point nearest this object.
  if (path) distanceTravelled = path->GetClosestDistanceAlongPath(GetTransform().Position());
}

engine::Routine Cannon::InstantiateBulletC() {
  for (;;) {
    // Shooting comes before waiting: with a shootDelay of 2 the shots fall at about 0, 2 and 4
    // seconds.
    Shoot();
    co_await engine::WaitForSeconds(shootDelay);
  }
}

void Cannon::Shoot() {
  // With either end unset there is no aim, so the effect and sound are skipped too.
  if (!bulletSpawnTransform || !bulletTargetTransform) return;
  const engine::Vec3 muzzle = bulletSpawnTransform->Position();
  const engine::Vec3 aim = bulletTargetTransform->Position() - muzzle;
  if (engine::GameObject* effect = shootVFX.Get()) engine::Instantiate(*effect, muzzle, engine::Identity());
  GameSounds::Play(GameSound::CannonShot, muzzle);
  engine::GameObject* shot = bullet.Get();
  // Tested after the effect and sound, so a cannon without a usable bullet still flashes and
  // booms.
  if (!shot || !shot->GetComponent<Bullet>()) return;
  engine::GameObject* fired = engine::Instantiate(*shot, muzzle, engine::LookRotation(aim));
  // The new bullet has no motion or timer until this call.
  fired->GetComponent<Bullet>()->SetBulletParametres(aim, bulletSpeed, lifeTime);
}
