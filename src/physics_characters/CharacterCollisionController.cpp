/*
 * Routes contacts from a character's body colliders to level triggers, grab points and listeners.
 * Awake subscribes to the entities; a plain collision is passed on as the character, while a
 * trigger contact is tried first as a level trigger and then, if the entity may take obstacles, as
 * an obstacle. ThrowObstacle walks the same grab points that taking chooses from.
 */
#include "physics_characters/CharacterCollisionController.h"

#include <limits>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "level/TriggerBase.h"
#include "physics_characters/LogText.h"

THRONG_COMPONENT(CharacterCollisionController, CharacterCollisionController);

void CharacterCollisionController::Awake() {
  for (CollisionEntity* entity : GetGameObject().GetComponentsInChildren<CollisionEntity>()) {
    // The flag is read only here, so turning it on after Awake does not subscribe the entity.
    if (!entity->CanSendCollisions()) continue;
    engine::Log::Debug(LogText::Of(entity));
    _entitySubscriptions.push_back(entity->OnCollide.Subscribe(this, &CharacterCollisionController::EntityOnOnCollide));
    _entitySubscriptions.push_back(
        entity->OnTriggerCollide.Subscribe(this, &CharacterCollisionController::EntityOnOnTriggerCollide));
  }
}

void CharacterCollisionController::ThrowObstacle() {
  for (const engine::Ref<AutoTakeComponent>& grabPoint : _takeComponents) {
    if (!grabPoint) continue;
    TakableObstacle* obstacle = nullptr;
    // Raised once per grab point that really let something go, so one throw can announce several
    // obstacles.
    if (grabPoint->TryThrowObstacle(obstacle) && obstacle) OnTrowObstacle.Invoke(obstacle);
  }
}

void CharacterCollisionController::Dispose() {
  SetEnabled(false);
  ThrowObstacle();
}

void CharacterCollisionController::OnValidate() {
  if (!_character) _character = GetComponent<Player>();
}

AutoTakeComponent* CharacterCollisionController::GetNearestAutoTakeComponent(const engine::Vec3& point) const {
  AutoTakeComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const engine::Ref<AutoTakeComponent>& grabPoint : _takeComponents) {
    if (!grabPoint) continue;
    const float distance = glm::distance(grabPoint->GetTransform().Position(), point);
    // The strict comparison keeps the first of equals: for distances 3, 1, 1 the second point wins
    // and the third changes nothing.
    if (distance < best) {
      best = distance;
      nearest = grabPoint.Get();
    }
  }
  return nearest;
}

void CharacterCollisionController::EntityOnOnCollide(CollisionEntity*, const engine::Collision&) {
  OnCollide.Invoke(_character.Get());
}

void CharacterCollisionController::EntityOnOnTriggerCollide(CollisionEntity* entity, engine::Collider& other) {
  TryCollideTrigger(other.GetGameObject());
  if (entity->CanTakeObstacle()) TryCollideObstacle(other.GetGameObject());
}

void CharacterCollisionController::TryCollideTrigger(engine::GameObject& other) {
  TriggerBase* trigger = other.GetComponent<TriggerBase>();
  Player* character = _character.Get();
  // Without a character no callback runs, since each of them receives it.
  if (!trigger || !character) return;
  trigger->AliveTrigger(character);
  // A playerTeam character gets three callbacks in the order alive, player team, any; others get
  // only the first and last.
  if (character->_characterType == CharacterType::playerTeam) trigger->PlayerTeamTrigger(character);
  trigger->AnyTrigger(character);
}

void CharacterCollisionController::TryCollideObstacle(engine::GameObject& other) {
  TakableObstacle* obstacle = other.GetComponent<TakableObstacle>();
  engine::Log::Debug(LogText::Of(obstacle));
  AutoTakeComponent* grabPoint = GetNearestAutoTakeComponent(other.GetTransform().Position());
  // The point was chosen by distance alone. If it refuses, no other grab point is tried and no
  // event is raised.
  if (grabPoint && grabPoint->TryTake(obstacle)) {
    engine::Log::Debug("2");
    OnTakeObstacle.Invoke(obstacle);
  }
}
