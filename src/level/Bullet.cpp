/*
 * Moves a shot along a fixed direction each frame and ends it on a timer or at a wall, whichever
 * comes first. SetBulletParametres must be called to start the timer; contact with a character is
 * passed on through CharacterEntered.
 */
#include "level/Bullet.h"

#include "crowd/PlayerCollider.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "game/CameraShake.h"

THRONG_COMPONENT(Bullet, Bullet);

namespace {
constexpr float kHitShake = 0.2f;
}

void Bullet::SetBulletParametres(const engine::Vec3& dir, float speed, float time) {
  direction = dir;
  bulletSpeed = speed;
  lifeTime = time;
  // Started after lifeTime is stored, since the routine reads that member for its wait.
  StartRoutine(LifeTime());
}

void Bullet::Update() {
  engine::Transform& transform = GetTransform();
  // The direction isn't normalised, so its length scales the speed: length 10 with bulletSpeed 2
  // covers 20 units a second.
  transform.SetPosition(transform.Position() + direction * engine::Time::DeltaTime() * bulletSpeed);
}

engine::Routine Bullet::LifeTime() {
  co_await engine::WaitForSeconds(lifeTime);
  engine::Destroy(&GetGameObject());
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Wall")) return;
  if (engine::GameObject* effect = bulletVFX.Get()) {
    engine::Instantiate(*effect, GetTransform().Position(), engine::Identity());
  }
  engine::Destroy(&GetGameObject());
}

void Bullet::CharacterEntered(PlayerCollider& collider) {
  CameraShake::Start(kHitShake);
  collider.OnCollideBullet.Invoke(&GetGameObject());
}
