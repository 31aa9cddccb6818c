/*
 * Tests spawning copies of a template particle effect and the timed destruction of those copies.
 * MakeSpawner builds a template and a spawner; Spawn returns a shared handle whose Effect
 * reference turns empty once the copy is destroyed. Tests change the spawner's info between spawns
 * to vary parent, pose and clock, then step the world and watch the handles. Lifetimes are
 * measured in real time, so that scaled and unscaled delays can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "physics_characters/EffectSpawner.h"
#include "physics_characters/EffectsManager.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;

class EffectsTest : public testing_support::WorldFixture {
 protected:
  /// A template effect under a parent at (1, 0, 0), and a spawner of it.
  EffectSpawner* MakeSpawner() {
    engine::GameObject* holder = Create("Holder");
    holder->GetTransform().SetPosition({1, 0, 0});
    engine::GameObject* source = Create("Spark", &holder->GetTransform());
    // Under a parent at (1, 0, 0), this local offset puts the template at (1, 2, 0) in the world,
    // the position later tests expect of the copies.
    source->GetTransform().SetLocalPosition({0, 2, 0});
    source->GetTransform().SetLocalScale({2, 2, 2});
    // Switched off so that a playing copy shows that spawning started it.
    source->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    source->AddComponent<ParticleContainer>()->Reset();
    engine::GameObject* spawnerObject = Create("Spawner");
    // The spawner stays switched off until its source effect is assigned, so it does not wake
    // without one.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<EffectSpawner>();
    spawner->info.SourceEffect = source->GetComponent<engine::ParticleSystem>();
    spawnerObject->SetActive(true);
    return spawner;
  }
  /// Seconds of real time until the copy is gone, watching frame by frame.
  double SecondsUntilGone(const SpawnedEffect& effect, double limit = 20) {
    // The limit ends the wait if the copy never disappears. The result is then at least 20 s,
    // which fails the 1 s and 5 s checks.
    const double start = World().Clock().realtime;
    while (effect.Effect && World().Clock().realtime - start < limit) Step();
    return World().Clock().realtime - start;
  }
};

TEST_F(EffectsTest, SpawnsAPlayingCopyOfTheHiddenTemplate) {
  EffectSpawner* spawner = MakeSpawner();
  engine::ParticleSystem* source = spawner->Info().SourceEffect.Get();
  EXPECT_FALSE(source->GetGameObject().ActiveSelf());  // the template itself never shows
  std::shared_ptr<SpawnedEffect> effect = spawner->Spawn();
  ASSERT_TRUE(effect && effect->Effect);
  engine::ParticleSystem* copy = effect->Effect.Get();
  EXPECT_NE(copy, source);
  EXPECT_TRUE(copy->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_EQ(copy->GetTransform().Parent(), source->GetTransform().Parent());
  EXPECT_EQ(copy->GetTransform().Position(), (Vec3{1, 2, 0}));
  EXPECT_TRUE(effect->DestroyHandle());  // destruction is pending
  ASSERT_NE(effect->ParticleContainer(), nullptr);
  EXPECT_EQ(effect->ParticleContainer()->Particles().size(), 1u);
  // The container of the copy must list the copy; if it still listed the template, working through
  // it would reach the hidden object.
  EXPECT_EQ(effect->ParticleContainer()->Particles()[0].Get(), copy);
}

TEST_F(EffectsTest, PoseCopiesAndDetaching) {
  EffectSpawner* spawner = MakeSpawner();
  engine::GameObject* elsewhere = Create("Elsewhere");
  elsewhere->GetTransform().SetPosition({0, 0, 9});
  engine::GameObject* target = Create("Target", &elsewhere->GetTransform());
  spawner->info.DefaultSpawnTarget = &target->GetTransform();
  spawner->info.ShouldApplyTransformPosition = true;
  spawner->info.ShouldApplyTransformScale = true;
  std::shared_ptr<SpawnedEffect> effect = spawner->Spawn();
  engine::Transform& copy = effect->Effect->GetTransform();
  // The copy becomes a sibling of the spawn target, not its child, while its world position still
  // comes from the template.
  EXPECT_EQ(copy.Parent(), &elsewhere->GetTransform());
  EXPECT_EQ(copy.Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(copy.LocalScale(), (Vec3{2, 2, 2}));

  spawner->info.DefaultSpawnTarget = nullptr;
  spawner->info.UseSourceTransform = false;
  std::shared_ptr<SpawnedEffect> saved = spawner->Spawn();
  // With neither a target nor the source's transform to use, the copy is parented to the manager,
  // which is why it survives the scene load below.
  EXPECT_EQ(saved->Effect->GetTransform().Parent(), &EffectsManager::Instance()->GetTransform());
  EXPECT_EQ(saved->Effect->GetTransform().Position(), (Vec3{1, 2, 0}));
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  EXPECT_TRUE(saved->Effect);    // kept across the load with the manager
  EXPECT_FALSE(effect->Effect);  // died with its parent
}

// Destroyed 5 s after spawning: game time by default, real time when unscaled.
TEST_F(EffectsTest, DestroyedAfterItsLifeTimeScaledOrReal) {
  // At half speed, 5 s of game time take 10 s of real time, so the scaled copy lives twice as long
  // as the unscaled one.
  engine::Time::SetTimeScale(0.5f);
  EffectSpawner* spawner = MakeSpawner();
  std::shared_ptr<SpawnedEffect> scaled = spawner->Spawn();
  // Changing the flag affects later spawns: the copy already made keeps running on game time.
  spawner->info.IsUnscaled = true;
  std::shared_ptr<SpawnedEffect> unscaled = spawner->Spawn();
  const double start = World().Clock().realtime;
  SecondsUntilGone(*unscaled);
  EXPECT_NEAR(World().Clock().realtime - start, 5.0, 0.05);
  EXPECT_TRUE(scaled->Effect);
  SecondsUntilGone(*scaled);
  // Measured from the same start as the first check, so this is the total of both waits and not
  // the length of the second.
  EXPECT_NEAR(World().Clock().realtime - start, 10.0, 0.05);
}

TEST_F(EffectsTest, ANewDelayReplacesThePendingOneAndCancellingKeepsIt) {
  EffectSpawner* spawner = MakeSpawner();
  std::shared_ptr<SpawnedEffect> shortened = spawner->Spawn();
  std::weak_ptr<SpawnedEffect> released = spawner->Spawn();  // nobody keeps this handle
  std::shared_ptr<SpawnedEffect> kept = spawner->Spawn();
  // The test holds no shared handle here, so lock() depends on another owner keeping it alive;
  // otherwise this would dereference null.
  engine::ParticleSystem* releasedCopy = released.lock()->Effect.Get();
  engine::Ref<engine::ParticleSystem> releasedRef(releasedCopy);
  shortened->DestroyWithDelay(1);
  kept->CancelDestroy();
  EXPECT_FALSE(kept->DestroyHandle());
  EXPECT_NEAR(SecondsUntilGone(*shortened), 1.0, 0.05);
  // 1 s has passed already, so this reaches about 5.5 s, just beyond the 5 s lifetime.
  StepSeconds(4.5);
  EXPECT_FALSE(releasedRef);  // the pending destruction outlives the dropped handle
  EXPECT_TRUE(released.expired());
  // Now about 15.5 s after spawning, roughly three lifetimes, so the cancelled destruction is not
  // merely late.
  StepSeconds(10);
  EXPECT_TRUE(kept->Effect);

  kept->DestroyEffect(true);  // stops emitting, then destroys after the life time again
  EXPECT_FALSE(kept->Effect->IsEmitting());
  EXPECT_NEAR(SecondsUntilGone(*kept), 5.0, 0.05);
  EffectsManager::DestroyPermanently(*kept);  // gone already: nothing happens
}

TEST_F(EffectsTest, ManagerDestroysAtOnceAndRefusesAMissingSource) {
  EffectSpawner* spawner = MakeSpawner();
  std::shared_ptr<SpawnedEffect> effect = spawner->Spawn();
  EffectsManager::Instance()->DestroyEffect(*effect);
  EXPECT_FALSE(effect->DestroyHandle());
  // The handle reports no pending destruction straight away, but the copy itself is checked a step
  // later.
  Step();
  EXPECT_FALSE(effect->Effect);

  // The refusal is reported on standard error, so that stream is captured around the call; the
  // caller just gets null.
  testing::internal::CaptureStderr();
  EXPECT_EQ(EffectsManager::Instance()->PlayEffect(EffectSpawnInfo{}), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't find effect"), std::string::npos);
}

}  // namespace
