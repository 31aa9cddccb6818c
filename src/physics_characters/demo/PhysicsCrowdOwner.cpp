/*
 * Runs the life of the listed characters and the cycle of taking and throwing. BringUp subscribes
 * to each character's events; a take arms the weapon and starts a timer, the timer asks the
 * character to throw, and the throw notification leads to Toss. Handlers are stored per character
 * in _listening, so one character's can be dropped without touching the others. A finished
 * character leaves both lists, while OnDestroy shuts down the rest.
 */
#include "physics_characters/demo/PhysicsCrowdOwner.h"

#include <algorithm>

#include "core/DelayManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/physics/ForceMode.h"

THRONG_COMPONENT(PhysicsCrowdOwner, PhysicsCrowdOwner);

namespace {
// Long enough for the released joint to have gone in a physics step.
constexpr float kTossAfterRelease = 0.05f;
}  // namespace

void PhysicsCrowdOwner::Fields(engine::FieldVisitor& f) {
  f("_characters", _characters)("_holdSeconds", _holdSeconds)("_throwImpulse", _throwImpulse);
  f("_throwEffect", _throwEffect)("_keyboard", _keyboard);
}

void PhysicsCrowdOwner::Awake() {
  for (const engine::Ref<CustomCharacter>& character : _characters) {
    if (character) BringUp(*character);
  }
  if (_keyboard) {
    _keyboardSubscription =
        _keyboard->OnThrowObstacleEvent.Subscribe(this, &PhysicsCrowdOwner::KeyboardOnOnThrowObstacleEvent);
  }
}

void PhysicsCrowdOwner::OnDestroy() {
  for (const engine::Ref<CustomCharacter>& character : _characters) {
    if (character) ShutDown(*character);
  }
  _characters.clear();
}

void PhysicsCrowdOwner::BringUp(CustomCharacter& character) {
  // Validation must come before Initialize, which would otherwise run with the missing references
  // still unfilled.
  Validate(character);
  character.Initialize();
  // The reference stays valid only while _listening does not grow, so nothing in the rest of this
  // method may add another entry.
  Listening& listening = _listening.emplace_back();
  listening.character = character.Id();
  listening.finished =
      character.OnCharacterFinished.Subscribe(this, &PhysicsCrowdOwner::CharacterOnOnCharacterFinished);
  CharacterCollisionController* collision = character.CharacterCollision();
  // A character without a collision controller is still watched for finishing, but its weapon
  // controller is not initialized here.
  if (!collision) return;
  if (WeaponController* weapons = character._weaponController.Get()) {
    weapons->Initialize();
    // These two handlers belong to the weapon controller and are not stored in the entry, so
    // StopListening does not drop them.
    collision->OnTakeObstacle.Add(weapons, &WeaponController::CharacterCollisionOnOnTakeObstacle);
    collision->OnTrowObstacle.Add(weapons, &WeaponController::CharacterCollisionOnOnTrowObstacle);
  }
  // The handlers and timers outlast this call, so they hold a checked reference to the character
  // and do nothing once it has gone.
  engine::Ref<CustomCharacter> thrower(&character);
  listening.took = collision->OnTakeObstacle.Subscribe(this, [this, thrower](TakableObstacle* obstacle) {
    if (!thrower) return;
    if (auto* weapon = dynamic_cast<WeaponBase*>(obstacle)) weapon->SwitchActivity(true);
    ThrowAfterHold(*thrower);
  });
  listening.threw = collision->OnTrowObstacle.Subscribe(this, [this, thrower](TakableObstacle* obstacle) {
    if (thrower && obstacle) Toss(*thrower, *obstacle);
  });
}

void PhysicsCrowdOwner::Validate(CustomCharacter& character) {
  character.OnValidate();
  if (CharacterCollisionController* collision = character.CharacterCollision()) collision->OnValidate();
  for (CollisionEntity* entity : character.GetGameObject().GetComponentsInChildren<CollisionEntity>(true)) {
    entity->OnValidate();
  }
}

void PhysicsCrowdOwner::StopListening(const CharacterBase& character) {
  std::erase_if(_listening, [&character](const Listening& listening) { return listening.character == character.Id(); });
}

void PhysicsCrowdOwner::ShutDown(CustomCharacter& character) {
  // Listening ends before Dispose, so that nothing raised on the way down comes back here. The
  // finish handler erases from _characters, which would upset the loop in OnDestroy.
  StopListening(character);
  character.Dispose();
}

void PhysicsCrowdOwner::ThrowAfterHold(CustomCharacter& character) {
  engine::Ref<CustomCharacter> thrower(&character);
  DelayManager::Instance()->ExecuteInTime(_holdSeconds, [thrower] {
    // The character is asked through its input behaviour, the same way as for a keyboard throw;
    // Toss runs only when the collision controller reports the throw.
    if (thrower && thrower->InputBehaviour()) thrower->InputBehaviour()->ThrowObstacle();
  });
}

void PhysicsCrowdOwner::Toss(CustomCharacter& thrower, TakableObstacle& obstacle) {
  ++_throws;
  // Disarming gives the weapon its gravity and solid collider back before the impulse sends it
  // off.
  if (auto* weapon = dynamic_cast<WeaponBase*>(&obstacle)) weapon->SwitchActivity(false);
  // The direction is fixed at the moment of the throw, so a thrower that turns during the short
  // wait does not bend it. With the default impulse, a thrower whose z axis points along world x
  // and who stands upright gives (4, 3, 0).
  const engine::Vec3 impulse = thrower.GetTransform().TransformDirection(_throwImpulse);
  // The body is held by a checked reference because the obstacle may be destroyed before the
  // impulse is due.
  engine::Ref<engine::Rigidbody> body(obstacle.Rigidbody());
  DelayManager::Instance()->ExecuteInTime(kTossAfterRelease, [body, impulse] {
    if (body) body->AddForce(impulse, engine::ForceMode::Impulse);
  });
  if (!_throwEffect) return;
  std::shared_ptr<SpawnedEffect> effect = _throwEffect->Spawn();
  if (effect && effect->Effect) effect->Effect->GetTransform().SetPosition(obstacle.GetTransform().Position());
}

void PhysicsCrowdOwner::CharacterOnOnCharacterFinished(CharacterBase* character) {
  // It has shut itself down.
  StopListening(*character);
  // Taking it off the list keeps OnDestroy from disposing it a second time and the keyboard throw
  // from reaching it.
  std::erase(_characters, engine::Ref<CustomCharacter>(dynamic_cast<CustomCharacter*>(character)));
}

// The key makes all listed characters throw at once, without waiting for the hold time.
void PhysicsCrowdOwner::KeyboardOnOnThrowObstacleEvent() {
  for (const engine::Ref<CustomCharacter>& character : _characters) {
    if (character && character->InputBehaviour()) character->InputBehaviour()->ThrowObstacle();
  }
}
