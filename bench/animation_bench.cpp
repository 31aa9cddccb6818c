// Per-frame costs of the animation layers: tweens, animators posing a crowd of
// 15-bone characters (with 1 to 8 threads in the job system), and particle simulation.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "BenchReport.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/World.h"
#include "engine/scene/Assets.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Endless yoyo loops keep every tween running however many frames the benchmark takes, so the load
// stays at the full count.
void BM_Tweens(benchmark::State& state) {
  engine::World world;
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::Transform& t = world.CreateGameObject("t")->GetTransform();
    engine::Tweens::LocalMove(t, {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  // One frame outside the timed loop takes the cost of starting the tweens.
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The character rig of assets/anim/README.md under a root carrying the animator.
engine::GameObject* Character(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("character");
  // Each parent is listed before its children, because the loop below finds a parent by its path
  // among the bones already made. "headJ" goes under "hipsJ/spine2J"; an empty path means the root
  // itself.
  const std::array<std::pair<const char*, const char*>, 15> bones = {{
      {"hipsJ", ""},
      {"spine2J", "hipsJ"},
      {"headJ", "hipsJ/spine2J"},
      {"leftArmJ", "hipsJ/spine2J"},
      {"leftForeArmJ", "hipsJ/spine2J/leftArmJ"},
      {"leftHandJ", "hipsJ/spine2J/leftArmJ/leftForeArmJ"},
      {"rightArmJ", "hipsJ/spine2J"},
      {"rightForeArmJ", "hipsJ/spine2J/rightArmJ"},
      {"rightHandJ", "hipsJ/spine2J/rightArmJ/rightForeArmJ"},
      {"leftUpLegJ", "hipsJ"},
      {"leftLegJ", "hipsJ/leftUpLegJ"},
      {"leftToeFootJ", "hipsJ/leftUpLegJ/leftLegJ"},
      {"rightUpLegJ", "hipsJ"},
      {"rightLegJ", "hipsJ/rightUpLegJ"},
      {"rightToeFootJ", "hipsJ/rightUpLegJ/rightLegJ"},
  }};
  for (const auto& [name, parent] : bones) {
    engine::Transform* under = *parent ? root->GetTransform().Find(parent) : &root->GetTransform();
    world.CreateGameObject(name, under);
  }
  root->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Load("anim/character.json"));
  return root;
}

// Arguments: characters, threads of the job system.
void BM_AnimatedCharacters(benchmark::State& state) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  // Set anew for each case before its world is made; nothing in this program sets it back
  // afterwards.
  engine::JobSystem::SetSharedThreads(static_cast<int>(state.range(1)));
  engine::World world;
  for (int64_t i = 0; i < state.range(0); ++i) Character(world)->GetComponent<engine::Animator>()->Play("Run");
  // Leaves the first posing of the crowd out of the timing.
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_AnimatedCharacters)
    ->Args({200, 1})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({1000, 4})
    ->Args({1000, 8})
    ->Unit(benchmark::kMicrosecond);

void BM_Particles(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 10; ++i) {
    auto* system = world.CreateGameObject("fx")->AddComponent<engine::ParticleSystem>();
    // The argument is the total over ten systems: 5000 gives 500 each.
    system->maxParticles = static_cast<int>(state.range(0) / 10);
    system->rateOverTime = 0;
    // With no new particles and a lifetime of 1e6 s, about 60 million frames, the number simulated
    // stays the same throughout the measurement.
    system->startLifetime = 1e6f;
    system->gravityModifier = 1;
    system->Emit(system->maxParticles);
  }
  for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_Particles)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the chosen benchmarks, then prints a summary beside the goals. The goals are only text:
// nothing is compared with them, and the exit code is 0 even when one is missed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These names must match the registered functions and arguments exactly. After a change from
  // Arg(1000) to Arg(2000) the lookup would return -1 and the row would vanish without a message.
  const double tweens = reporter.Nanoseconds("BM_Tweens/1000");
  const double characters = reporter.Nanoseconds("BM_AnimatedCharacters/200/1");
  const double particles = reporter.Nanoseconds("BM_Particles/5000");
  std::printf("\n%-44s %12s %12s\n", "figure", "measured", "goal");
  // A benchmark left out by a filter has -1 and gets no row. The reporter's figures are
  // nanoseconds whatever Unit() says, so 200,000 prints as 200.0 us.
  if (tweens > 0) std::printf("%-44s %10.1f us %12s\n", "frame with 1,000 running tweens", tweens / 1e3, "<= 250 us");
  if (characters > 0)
    std::printf("%-44s %10.1f us %12s\n", "frame posing 200 running characters", characters / 1e3, "<= 1000 us");
  if (particles > 0)
    std::printf("%-44s %10.1f us %12s\n", "frame simulating 5,000 particles", particles / 1e3, "<= 250 us");
  benchmark::Shutdown();
  return 0;
}
