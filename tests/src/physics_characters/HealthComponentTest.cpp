/*
 * Tests how health reacts to blows, kills and direct writes. MakeHealth listens before it
 * initializes, so the start value is the first entry of each report list. A blow may carry health
 * below zero, and from then on further blows change nothing: neither the health, the stored damage
 * info nor the body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "physics_characters/HealthComponent.h"
#include "support/WorldFixture.h"

namespace {

class HealthComponentTest : public testing_support::WorldFixture {
 protected:
  HealthComponent* MakeHealth(float startHealth) {
    auto* health = Create("Health")->AddComponent<HealthComponent>();
    health->_startHealth = startHealth;
    health->OnHealthChanged.Add(this, [this](float value) { reports.push_back(value); });
    health->Initialize();
    return health;
  }
  std::vector<float> reports;
};

TEST_F(HealthComponentTest, GoesBelowZeroThenRefusesEveryBlow) {
  HealthComponent* health = MakeHealth(10);
  engine::GameObject* target = Create("Target");
  target->AddComponent<engine::SphereCollider>();
  auto* body = target->AddComponent<engine::Rigidbody>();
  // Without gravity the blow's impulse is the sole source of speed: 14 x 0.5 / 2 = 3.5 along x.
  body->SetUseGravity(false);
  body->SetMass(2);

  DamageInfo blow;
  blow.Damage = 14;
  blow.ForceMultiplier = 0.5f;
  blow.ForceDirection = {1, 0, 0};
  blow.DamagedRigidbody = body;
  blow.DamagePoint = {3, 1, 0};
  EXPECT_TRUE(health->TryDamage(blow));
  EXPECT_FLOAT_EQ(health->CurrentHealth(), -4);
  EXPECT_EQ(health->LastDamageInfo().DamagePoint, blow.DamagePoint);
  EXPECT_NEAR(body->Velocity().x, 14 * 0.5f / 2, 1e-4f);  // impulse = direction x damage x multiplier

  DamageInfo second = blow;
  second.Damage = 1;
  // A different point, so the stored damage info would reveal a refused blow that had overwritten
  // it.
  second.DamagePoint = {9, 9, 9};
  EXPECT_FALSE(health->TryDamage(second));
  EXPECT_FLOAT_EQ(health->CurrentHealth(), -4);
  EXPECT_EQ(health->LastDamageInfo().DamagePoint, blow.DamagePoint);
  EXPECT_NEAR(body->Velocity().x, 3.5f, 1e-4f);  // no second impulse
  EXPECT_EQ(reports, (std::vector<float>{10, -4}));
}

TEST_F(HealthComponentTest, ForceKillEndsAtExactlyZeroOnce) {
  HealthComponent* health = MakeHealth(7.5f);
  health->ForceKill();
  EXPECT_EQ(health->CurrentHealth(), 0);
  health->ForceKill();
  // The second kill adds no report because the health is already zero, whereas the direct write
  // below is reported regardless.
  EXPECT_EQ(reports, (std::vector<float>{7.5f, 0}));
  health->SetCurrentHealth(0);  // every write is reported, also an unchanged one
  EXPECT_EQ(reports.size(), 3u);
}

}  // namespace
