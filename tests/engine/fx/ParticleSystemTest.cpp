/*
 * Checks particle systems by the counts, particle data and billboards they yield after a known
 * stretch of simulated time. A test sets the component's public fields, emits by hand or through
 * rate and bursts, advances the world with Step or StepSeconds, and then reads the result back.
 * Quiet turns off steady emission and starting speed and makes lifetimes long, so that each test
 * switches on just what it measures.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

using engine::Particle;
using engine::ParticleSystem;
using engine::Vec3;

class ParticleSystemTest : public testing_support::WorldFixture {
 protected:
  /// A system that only emits when told, with long-lived, still particles.
  ParticleSystem* Quiet(const std::string& name = "fx") {
    auto* system = Create(name)->AddComponent<ParticleSystem>();
    system->rateOverTime = 0;
    system->startSpeed = 0;
    system->startLifetime = 100;
    return system;
  }
};

TEST_F(ParticleSystemTest, ReadWriteRoundTrip) {
  ParticleSystem* system = Quiet();
  system->maxParticles = 4;
  system->Emit(3);
  std::array<Particle, 1000> buffer;
  const int count = system->GetParticles(buffer);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < count; ++i) {
    buffer[static_cast<size_t>(i)].position = {static_cast<float>(i), 2, 3};
    buffer[static_cast<size_t>(i)].remainingLifetime = 10.0f + static_cast<float>(i);
    buffer[static_cast<size_t>(i)].color = {0.5f, 0.25f, 1, 1};
  }
  // The span is cut to count; passing the whole buffer would offer 1000 particles, most of them
  // never filled in.
  system->SetParticles(std::span<const Particle>(buffer.data(), static_cast<size_t>(count)));

  std::array<Particle, 2> small;
  EXPECT_EQ(system->GetParticles(small), 2);  // no more than the buffer holds
  std::vector<Particle> back(3);
  ASSERT_EQ(system->GetParticles(back), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back[static_cast<size_t>(i)].position, Vec3(static_cast<float>(i), 2, 3));
    EXPECT_EQ(back[static_cast<size_t>(i)].remainingLifetime, 10.0f + static_cast<float>(i));
    EXPECT_EQ(back[static_cast<size_t>(i)].startLifetime, 100.0f);
    EXPECT_EQ(back[static_cast<size_t>(i)].color, (engine::Color{0.5f, 0.25f, 1, 1}));
  }

  // Writing replaces the live set; beyond maxParticles nothing is kept; a spent particle dies next step.
  std::vector<Particle> many(6);
  for (Particle& particle : many) particle.remainingLifetime = 1;
  many[0].remainingLifetime = 0;
  system->SetParticles(many);
  // Six are offered and maxParticles is 4, so the first four stay, the spent many[0] among them.
  // The next step removes that one and leaves 3.
  EXPECT_EQ(system->ParticleCount(), 4);
  Step();
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsPerCycle) {
  struct Case {
    bool looping;
    double seconds;
    int expected;
  } cases[] = {
      {true, 1.0 / 60, 5},    // the burst at 0 comes with the first step
      {true, 0.6, 8 + 6},     // plus the burst at 0.5 and 10 per second
      {true, 1.05, 13 + 10},  // the next cycle bursts again
      {false, 3.0, 8 + 10},   // one cycle only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.looping ? "looping " : "one shot ") << c.seconds);
    ParticleSystem* system = Quiet();
    system->duration = 1;
    system->looping = c.looping;
    system->rateOverTime = 10;
    system->bursts = {{0, 5}, {0.5f, 3}};
    StepSeconds(c.seconds);
    // Particles live 100 s here, so none has died and the count equals all that were emitted. In
    // the third case the rate gives 10.5 in 1.05 s, which counts as 10 whole particles, and the
    // bursts give 5 + 3 + 5 = 13.
    EXPECT_EQ(system->ParticleCount(), c.expected);
    EXPECT_EQ(system->IsEmitting(), c.looping);
    // Removes the system at once, so the next case starts without it in the world.
    World().DestroyImmediate(&system->GetGameObject());
  }
}

TEST_F(ParticleSystemTest, LifetimeStopAndTheEmissionSwitch) {
  ParticleSystem* system = Quiet();
  system->startLifetime = 0.5f;
  system->rateOverTime = 20;
  system->looping = false;
  system->duration = 1;
  // At 20 per second each 0.05 s step emits one particle, and a lifetime of 0.5 s spans ten steps,
  // hence the 10 alive at the end.
  StepSeconds(1.0, 0.05);
  EXPECT_EQ(system->ParticleCount(), 10);  // those of the last 0.5 s
  // The single cycle is over, but the system counts as playing while particles are alive. After a
  // further 0.6 s the last has died and it stops by itself.
  EXPECT_TRUE(system->IsPlaying());
  StepSeconds(0.6, 0.05);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());

  system->looping = true;
  // Longer than the rest of the test, so no particle dies of age and the counts below can be
  // compared for equality.
  system->startLifetime = 10;
  system->Play();
  StepSeconds(0.25, 0.05);
  system->SetEmissionEnabled(false);
  const int before = system->ParticleCount();
  EXPECT_GT(before, 0);
  StepSeconds(0.2, 0.05);
  EXPECT_EQ(system->ParticleCount(), before);  // still playing, not emitting
  EXPECT_TRUE(system->IsPlaying());
  system->SetEmissionEnabled(true);
  // Without arguments Stop ends emission and leaves the live particles; the call with both flags
  // set further down clears them as well.
  system->Stop();
  StepSeconds(0.2, 0.05);
  EXPECT_EQ(system->ParticleCount(), before);  // live particles play out
  system->Stop(true, true);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, SpeedGravityAndSimulationSpace) {
  for (auto space : {engine::ParticleSpace::Local, engine::ParticleSpace::World}) {
    SCOPED_TRACE(static_cast<int>(space));
    ParticleSystem* system = Quiet();
    system->simulationSpace = space;
    system->angle = 0;
    system->radius = 0;
    system->startSpeed = 2;
    system->GetTransform().SetPosition({5, 0, 0});
    system->GetTransform().SetEulerAngles({0, 0, -90});  // the cone's +y now points along world +x
    system->Emit(1);
    // Ten steps of 0.05 s at speed 2 carry the particle 1 unit along world x, from 5 to 6.
    Step(10, 0.05);
    std::vector<engine::Billboard> drawn;
    system->AppendBillboards(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].position.x, 6.0f, 1e-4f);
    // The emitter moves with no step in between. A local particle is drawn relative to it and
    // follows to y = 3, while a world particle stays at y = 0.
    system->GetTransform().SetPosition({5, 3, 0});
    drawn.clear();
    system->AppendBillboards(drawn);
    EXPECT_NEAR(drawn[0].position.y, space == engine::ParticleSpace::Local ? 3.0f : 0.0f, 1e-4f);
  }

  ParticleSystem* falling = Quiet("falling");
  falling->simulationSpace = engine::ParticleSpace::World;
  falling->gravityModifier = 1;
  falling->Emit(1);
  Step(100, 0.01);
  Particle particle;
  ASSERT_EQ(falling->GetParticles({&particle, 1}), 1);
  EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
  // Each step updates the velocity before the position, so the fall is 9.81 * 0.01 * 0.01 * (1 + 2
  // + ... + 100), and that sum is 5050: about 4.954. Moving first would give a sum of 4950 and
  // miss the tolerance.
  EXPECT_NEAR(particle.position.y, -9.81f * 0.0001f * 5050, 1e-3f);
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeShapeWhatIsDrawn) {
  ParticleSystem* system = Quiet();
  system->startColor = {1, 0.5f, 1, 1};
  system->startSize = 2;
  system->colorOverLifetime = engine::Gradient({{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}});
  system->sizeOverLifetime = engine::FloatCurve({{0, 1}, {1, 0}});
  system->startLifetime = 1;
  system->Emit(1);
  // Half of the 1 s lifetime, where both curves stand midway. They multiply the start values: red
  // 1 * 0.5, green 0.5 * 1, alpha 1 * 0.5, size 2 * 0.5.
  Step(5, 0.1);
  std::vector<engine::Billboard> drawn;
  system->AppendBillboards(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn[0].color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn[0].size, 1.0f, 1e-4f);

  // The renderer collects the same through its billboard sources.
  std::vector<engine::BillboardBatch> batches;
  for (engine::BillboardSource* source : World().GetSystem<engine::RenderSystem>().BillboardSources()) {
    source->CollectBillboards(batches);
  }
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].billboards.size(), 1u);
}

TEST_F(ParticleSystemTest, LoadsFromDataAndPlaysWithItsChildren) {
  const char* text = R"({"name": "coins", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "looping": false, "duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}],
      "startLifetime": {"min": 2, "max": 3}, "shape": 0, "radius": 0.5,
      "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffd700"}, {"time": 1, "color": [1, 1, 1, 0]}]}}],
    "children": [{"name": "sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "rateOverTime": 0, "bursts": [{"time": 0, "count": 2}]}]}]})";
  engine::GameObject* coins = World().Instantiate(*engine::TemplateLoader::ParseTemplate(World(), text, "coins.json"));
  auto* system = coins->GetComponent<ParticleSystem>();
  auto* sparks = coins->GetTransform().Find("sparks")->GetGameObject().GetComponent<ParticleSystem>();
  // With playOnAwake false a step alone must emit nothing, although both systems have a burst at
  // time 0.
  Step();
  EXPECT_EQ(system->ParticleCount(), 0);
  // Called on the parent only; the 2 particles counted in sparks show that the child was started
  // too.
  system->Play();
  Step();
  EXPECT_EQ(system->ParticleCount(), 7);
  EXPECT_EQ(sparks->ParticleCount(), 2);
  std::vector<Particle> particles(7);
  system->GetParticles(particles);
  // Lifetimes are drawn from a range, so the test checks bounds and not exact values.
  for (const Particle& particle : particles) {
    EXPECT_LE(engine::Magnitude(particle.position), 0.5f + 1e-4f);
    EXPECT_GE(particle.startLifetime, 2.0f);
    EXPECT_LE(particle.startLifetime, 3.0f);
  }
}

}  // namespace
