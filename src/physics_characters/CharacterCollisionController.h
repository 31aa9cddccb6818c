#pragma once
#include <vector>

#include "core/IFullInititable.h"
#include "crowd/Player.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "physics_characters/AutoTakeComponent.h"
#include "physics_characters/CollisionEntity.h"
#include "physics_characters/TakableObstacle.h"

/// Hears the collision entities of one character's body: lets level triggers
/// react to the character, hands takable obstacles to the nearest grab point,
/// and reports collisions. Throwing lets go of everything the character holds.
class CharacterCollisionController : public engine::Behaviour, public IFullInititable {
 public:
  engine::Event<Player*> OnCollide;
  engine::Event<TakableObstacle*> OnTakeObstacle;
  engine::Event<TakableObstacle*> OnTrowObstacle;
  /// The grab points, in authored order.
  std::vector<engine::Ref<AutoTakeComponent>> _takeComponents;
  /// The character as level triggers see it.
  engine::Ref<Player> _character;

  Player* Character() const { return _character.Get(); }

  void ThrowObstacle();
  void Initialize() override {}
  void Dispose() override;
  /// Fills an empty character with the Player on this object.
  void OnValidate();

  void Fields(engine::FieldVisitor& f) override { f("_takeComponents", _takeComponents)("_character", _character); }

 protected:
  /// Listens to every collision entity of its object and active descendants that sends collisions.
  void Awake() override;

 private:
  /// Ties go to the earlier grab point; none without grab points.
  AutoTakeComponent* GetNearestAutoTakeComponent(const engine::Vec3& point) const;
  void TryCollideTrigger(engine::GameObject& other);
  void TryCollideObstacle(engine::GameObject& other);
  void EntityOnOnCollide(CollisionEntity* entity, const engine::Collision& collision);
  void EntityOnOnTriggerCollide(CollisionEntity* entity, engine::Collider& other);

  /// Held for this controller's life: entities moved elsewhere may outlive it.
  std::vector<engine::Subscription> _entitySubscriptions;
};
