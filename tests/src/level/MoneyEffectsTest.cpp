/*
 * Covers three money effects that share no state: particles drawn to a target, a rectangle that
 * shrinks to nothing, and icons that pop in and then fly off together. Each test builds its
 * objects directly in the world and steps the clock to chosen moments. Intermediate values are
 * compared with a tolerance of a frame or two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/MoneyMoveTest.h"
#include "level/ParticleAttractor.h"
#include "level/ParticleMoney.h"
#include "support/WorldFixture.h"

namespace {

class MoneyEffectsTest : public testing_support::WorldFixture {};

// The whole life is fixed at 2 seconds, so the remaining time alone says how far a particle is
// drawn: 2 left means not at all, 1 means half way.
engine::Particle MakeParticle(const engine::Vec3& local, float remaining) {
  engine::Particle particle;
  particle.position = local;
  particle.remainingLifetime = remaining;
  particle.startLifetime = 2;
  return particle;
}

TEST_F(MoneyEffectsTest, AttractedParticlesCloseTheGapAsTheirLivesRunOut) {
  engine::GameObject* burst = Create("Burst");
  burst->GetTransform().SetPosition({1, 0, 0});
  auto* system = burst->AddComponent<engine::ParticleSystem>();
  system->playOnAwake = false;
  // No emission and no automatic start: the particles are just those set by hand, and a playing
  // system must have been started by the attractor.
  system->rateOverTime = 0;
  auto* attractor = burst->AddComponent<ParticleAttractor>();
  attractor->Target = &Create("Counter")->GetTransform();
  attractor->Target->SetPosition({0, 5, 0});
  Step();
  EXPECT_TRUE(system->IsPlaying());  // started by the attractor

  engine::Time::SetTimeScale(0);  // particles neither age nor move: only the pull shows
  const std::vector<engine::Particle> start = {
      MakeParticle({0, 0, 0}, 2),      // a whole life left: stays
      MakeParticle({0, 0, 2}, 1),      // half: half way
      MakeParticle({0, 0, 1}, 1e-6f),  // at the end: on the target
  };
  system->SetParticles(start);
  Step();
  std::vector<engine::Particle> after(3);
  ASSERT_EQ(system->GetParticles(after), 3);
  EXPECT_EQ(attractor->count, 3);
  // The target at world (0, 5, 0) is (-1, 5, 0) seen from the burst. The second particle starts at
  // (0, 0, 2), and half way from there is (-0.5, 2.5, 1).
  const engine::Vec3 expected[] = {{0, 0, 0}, {-0.5f, 2.5f, 1}, {-1, 5, 0}};  // local to the burst at (1, 0, 0)
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(after[i].position, expected[i]), 0, 1e-4f) << i;
}

TEST_F(MoneyEffectsTest, AnAttractorWithoutAParticleSystemSwitchesItselfOff) {
  auto* attractor = Create("Lonely")->AddComponent<ParticleAttractor>();
  attractor->Target = &Create("Counter")->GetTransform();
  Step();
  EXPECT_FALSE(attractor->Enabled());
  // One more frame shows that the attractor causes no trouble once it is off.
  Step();
}

TEST_F(MoneyEffectsTest, TheMoneyRectangleShrinksToNothingInASecond) {
  engine::GameObject* holder = Create("Coins");
  auto* rect = holder->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({100, 40});
  auto* shrink = holder->AddComponent<ParticleMoney>();
  shrink->particles = rect;
  Step();
  ASSERT_TRUE(holder->SendMessage("SCALING"));  // as an interface or animation event calls it
  StepSeconds(0.5);
  // Half of 100 is 50. The width loses about 1.7 a frame, so a tolerance of 3 allows for nearly
  // two frames.
  EXPECT_NEAR(rect->SizeDelta().x, 50, 3);
  EXPECT_NEAR(rect->SizeDelta().y, 20, 1.5f);
  StepSeconds(0.6);
  // By 1.1 seconds the shrinking is over, and the exact comparison shows that it stops at zero
  // without going negative.
  EXPECT_EQ(rect->SizeDelta(), engine::Vec2(0, 0));
}

// The readings fall at 0.05, 0.17, 0.37 and 1.57 seconds: before the first icon grows, while it
// grows alone, once the third has begun, and after the flight.
TEST_F(MoneyEffectsTest, IconsPopInOneByOneThenAllFlyToTheTarget) {
  engine::GameObject* row = Create("Row");
  auto* icons = row->AddComponent<MoneyMoveTest>();
  engine::GameObject* target = Create("Target");
  icons->target = target->AddComponent<engine::RectTransform>();
  target->GetTransform().SetPosition({500, 300, 0});
  std::vector<engine::Transform*> placed;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* icon = Create("Icon");
    icon->AddComponent<engine::RectTransform>();
    icons->moneyImage.emplace_back(icon->AddComponent<engine::Image>());
    icon->GetTransform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
    icon->GetTransform().SetLocalScale({0, 0, 0});
    // The icons share one name, so their transforms are kept here in the order they were added.
    placed.push_back(&icon->GetTransform());
  }
  auto scale = [&](int i) { return placed[static_cast<size_t>(i)]->LocalScale().x; };
  StepSeconds(0.05);
  EXPECT_EQ(scale(0), 0);
  StepSeconds(0.12);  // the first has started growing, the others wait
  EXPECT_GT(scale(0), 0);
  EXPECT_EQ(scale(1), 0);
  // The first icon is growing but has not left its place, so the flight does not start with the
  // first pop.
  EXPECT_EQ(placed[0]->Position(), engine::Vec3(0, 0, 0));
  StepSeconds(0.2);  // the last has started, and with it the flight
  EXPECT_GT(scale(2), 0);
  EXPECT_LT(scale(2), 0.5f);
  EXPECT_NE(placed[2]->Position(), engine::Vec3(200, 0, 0));
  StepSeconds(1.2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::distance(placed[static_cast<size_t>(i)]->Position(), engine::Vec3(500, 300, 0)), 0, 1e-3f) << i;
    EXPECT_FLOAT_EQ(scale(i), 1) << i;
  }
}

}  // namespace
