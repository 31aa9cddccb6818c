#pragma once
// Physics characters built in code: a custom character with every part of
// its spine on its root and its input on a child, grab points on kinematic
// hands, takable obstacles and a ground to stand them on.
#include <initializer_list>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "physics_characters/AutoTakeComponent.h"
#include "physics_characters/CustomCharacter.h"
#include "support/WorldFixture.h"

namespace testing_support {

class PhysicsCharacterFixture : public WorldFixture {
 protected:
  /// Frames of exactly one physics step each.
  void Tick(int steps = 1) { Step(steps, 0.02); }

  /// A character at `position`, its references filled in, not yet initialised. Each
  /// hand ("Hand0", "Hand1", ...) is a kinematic body with a trigger sphere, a
  /// grabbing collision entity and a grab point, listed in that order. With a
  /// body the root is an upright capsule body whose entity sends collisions.
  CustomCharacter* MakeCharacter(const std::string& name, const engine::Vec3& position = {0, 0, 0},
                                 std::initializer_list<engine::Vec3> hands = {}, bool withBody = false);
  AutoTakeComponent* Hand(CustomCharacter& character, int index) const;
  /// A 0.4 m box with a body and a takable obstacle.
  TakableObstacle* MakeObstacle(const std::string& name, const engine::Vec3& position);
  engine::GameObject* Ground();
  /// Offers `other` to `character`'s trigger handling as a contact of `entity`.
  void Touch(CollisionEntity& entity, engine::Collider& other) { entity.OnTriggerCollide.Invoke(&entity, other); }

  /// Adds a component to an inactive object, so that fields set before activating it are there when it wakes.
  template <class T>
  T* AddBeforeWaking(engine::GameObject* object) {
    object->SetActive(false);
    return object->AddComponent<T>();
  }
};

}  // namespace testing_support
