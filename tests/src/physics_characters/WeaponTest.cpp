/*
 * Tests weapons from the trigger contact of a sword to the damage it deals. The first test moves a
 * sword through colliders and steps the physics to see what ends up in _damageInfo. The others
 * call the controller's handlers or raise OnTryDamage directly, so they need no contact. In the
 * take and throw test, membership in _currentWeapons and the subscription to OnTryDamage have to
 * come and go together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsCharacterFixture.h"
#include "engine/platform/Log.h"
#include "physics_characters/EffectsManager.h"

namespace {

using engine::Vec3;

class WeaponTest : public testing_support::PhysicsCharacterFixture {
 protected:
  /// A sword at `position`: body without gravity, box collider, no hit effect unless given.
  WeaponBase* MakeSword(const std::string& name, const Vec3& position) {
    engine::GameObject* object = Create(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({0.2f, 0.2f, 1});
    auto* body = object->AddComponent<engine::Rigidbody>();
    auto* sword = object->AddComponent<WeaponBase>();
    sword->_rigidbody = body;
    sword->_collider = box;
    // A recorded hit fills in the body, point, direction and effect around this value; the first
    // test checks that the 4 survives.
    sword->_damageInfo.Damage = 4;
    sword->_damageInfo.ForceMultiplier = 0.5f;
    return sword;
  }
  /// A hit effect whose template is an inactive particle system.
  EffectSpawner* MakeHitEffect() {
    engine::GameObject* source = Create("Spark");
    source->AddComponent<engine::ParticleSystem>();
    // The source is created active and hiding it is left to the spawner, so SourceEffect has to be
    // set before the spawner's object is activated.
    auto* spawner = AddBeforeWaking<EffectSpawner>(Create("HitEffect"));
    spawner->info.SourceEffect = source->GetComponent<engine::ParticleSystem>();
    spawner->GetGameObject().SetActive(true);
    return spawner;
  }
};

TEST_F(WeaponTest, ArmedWeaponsRecordHitsOnBodyCollidersOnly) {
  CustomCharacter* target = MakeCharacter("Target", {0, 0, 0}, {}, true);
  // There is no ground in this test, so gravity would pull the target away from the sword's path.
  target->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  engine::GameObject* post = Create("Post");
  post->GetTransform().SetPosition({5, 0.5f, 0});
  post->AddComponent<engine::BoxCollider>();
  WeaponBase* sword = MakeSword("Sword", {3, 0.6f, 0});
  sword->_damageEffect = MakeHitEffect();
  Tick();

  // The sword is 0.2 wide, so here it spans x from 0.1 to 0.3 and reaches into the capsule of
  // radius 0.3 around x = 0.
  sword->GetTransform().SetPosition({0.2f, 0.6f, 0});  // through the body while unarmed
  Tick(2);
  EXPECT_FALSE(sword->_damageInfo.DamagedRigidbody);

  // Moved clear before arming, so the later hit is a new contact and not one left over from the
  // unarmed pass.
  sword->GetTransform().SetPosition({3, 0.6f, 0});
  sword->SwitchActivity(true);
  EXPECT_FALSE(sword->Rigidbody()->UseGravity());
  EXPECT_TRUE(sword->_collider->IsTrigger());
  Tick();
  sword->GetTransform().SetPosition({5, 0.5f, 0});  // a collider without an entity
  Tick(2);
  EXPECT_FALSE(sword->_damageInfo.DamagedRigidbody);
  sword->GetTransform().SetPosition({0.2f, 0.6f, 0});
  Tick(2);
  EXPECT_EQ(sword->_damageInfo.DamagedRigidbody.Get(), target->GetComponent<engine::Rigidbody>());
  // The point is the target's root position at height 0, not the spot where the shapes meet, which
  // lies above 0.5.
  EXPECT_EQ(sword->_damageInfo.DamagePoint, target->GetTransform().Position());
  // Unit length: the ForceMultiplier of 0.5 is not folded into the direction.
  EXPECT_NEAR(glm::length(sword->_damageInfo.ForceDirection), 1.0f, 1e-5f);
  EXPECT_LT(sword->_damageInfo.ForceDirection.x, 0);  // from the sword towards the body
  EXPECT_EQ(sword->_damageInfo.DamageEffect.Get(), sword->_damageEffect.Get());
  EXPECT_EQ(sword->_damageInfo.Damage, 4);

  sword->SwitchActivity(false);
  EXPECT_TRUE(sword->Rigidbody()->UseGravity());
  EXPECT_FALSE(sword->_collider->IsTrigger());
}

TEST_F(WeaponTest, TakeAndThrowHandlersKeepTheHeldWeapons) {
  CustomCharacter* runner = MakeCharacter("Runner");
  WeaponController* weapons = runner->_weaponController.Get();
  WeaponBase* sword = MakeSword("Sword", {0, 1, 0});
  TakableObstacle* crate = MakeObstacle("Crate", {0, 1, 0});
  engine::LogCapture log;
  weapons->CharacterCollisionOnOnTakeObstacle(crate);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"dfksskdfkfd"});
  EXPECT_TRUE(weapons->_currentWeapons.empty());
  weapons->CharacterCollisionOnOnTakeObstacle(sword);
  // The count includes the crate's line: one for a plain obstacle, then two more for a weapon.
  EXPECT_EQ(log.Count("dfksskdfkfd"), 3);
  ASSERT_EQ(weapons->_currentWeapons.size(), 1u);
  // Exactly one subscriber; a second one would apply each blow twice.
  EXPECT_EQ(sword->OnTryDamage.Count(), 1u);

  WeaponBase* other = MakeSword("Other", {0, 1, 0});
  weapons->CharacterCollisionOnOnTrowObstacle(other);  // not held: nothing changes
  weapons->CharacterCollisionOnOnTrowObstacle(crate);
  EXPECT_EQ(weapons->_currentWeapons.size(), 1u);
  weapons->CharacterCollisionOnOnTrowObstacle(sword);
  EXPECT_TRUE(weapons->_currentWeapons.empty());
  EXPECT_EQ(sword->OnTryDamage.Count(), 0u);
}

TEST_F(WeaponTest, ControllerArmsHidesAndReleasesItsWeapons) {
  CustomCharacter* runner = MakeCharacter("Runner");
  WeaponController* weapons = runner->_weaponController.Get();
  WeaponBase* sword = MakeSword("Sword", {0, 1, 0});
  WeaponBase* knife = MakeSword("Knife", {1, 1, 0});
  weapons->_defaultWeapons = {sword, knife};
  weapons->Initialize();
  ASSERT_EQ(weapons->_currentWeapons.size(), 2u);
  weapons->SwitchWeaponsAvailability(true);
  EXPECT_TRUE(sword->_isActive && knife->_isActive);
  sword->Activate();
  weapons->Dispose();  // takable again after the release delay
  EXPECT_FALSE(sword->CanTake());
  // CanTake has to turn true within 1.05 s of stepped time, so a longer release delay fails here.
  StepSeconds(1.05);
  EXPECT_TRUE(sword->CanTake());
  // Hiding still reaches both weapons after Dispose, so Dispose must not lose track of them.
  weapons->HideWeapons();
  EXPECT_FALSE(sword->GetGameObject().ActiveSelf());
  EXPECT_FALSE(knife->GetGameObject().ActiveSelf());
}

// Nothing raises a weapon's damage notification in play; raised by hand, the
// controller applies it and spawns the hit effect where the blow landed.
TEST_F(WeaponTest, DamageHandlerHurtsAndSpawnsTheHitEffectOnlyOnALandedBlow) {
  CustomCharacter* runner = MakeCharacter("Runner");
  runner->HealthComponent()->_startHealth = 5;
  runner->Initialize();
  WeaponBase* sword = MakeSword("Sword", {0, 1, 0});
  runner->_weaponController->_defaultWeapons = {sword};
  // The sword was listed after the runner's own Initialize, so the controller is initialised here
  // to take it up and listen to its OnTryDamage.
  runner->_weaponController->Initialize();
  DamageInfo blow;
  // Differs from the sword's own 4 to show which damage counts: 5 - 6 = -1, where the sword's
  // value would leave 1. Health is not clamped at zero.
  blow.Damage = 6;
  blow.DamagePoint = {2, 1, 3};
  blow.DamageEffect = MakeHitEffect();
  sword->OnTryDamage.Invoke(runner, blow);
  EXPECT_FLOAT_EQ(runner->HealthComponent()->CurrentHealth(), -1);
  const std::vector<engine::ParticleSystem*> sparks = World().FindObjectsOfType<engine::ParticleSystem>();
  ASSERT_EQ(sparks.size(), 1u);  // the copy; the template is hidden
  EXPECT_EQ(sparks[0]->GetTransform().Position(), blow.DamagePoint);
  // If this blow counted, health would drop to -7 and a second spark would appear.
  sword->OnTryDamage.Invoke(runner, blow);  // already dead: nothing more
  EXPECT_EQ(World().FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
  EXPECT_FLOAT_EQ(runner->HealthComponent()->CurrentHealth(), -1);
}

}  // namespace
