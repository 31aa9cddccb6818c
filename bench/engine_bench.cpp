// Engine core costs: per-frame dispatch against a plain virtual loop, template
// instantiation and scene loading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "engine/object/Behaviour.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"
#include "engine/object/World.h"
#include "engine/scene/TemplateLoader.h"

// Outside any anonymous namespace, so the compiler cannot prove there is a
// single implementation and turn the baseline's virtual calls into direct ones.
class Idle : public engine::Behaviour {
 public:
  /// The same empty hook, for the baseline loop to call directly.
  virtual void Tick();

 protected:
  void Update() override;
};
void Idle::Tick() { benchmark::ClobberMemory(); }
void Idle::Update() { benchmark::ClobberMemory(); }

namespace {

/// A component with authored values and references, as a character part has.
class Part : public engine::Behaviour {
 public:
  float speed = 1;
  int hits = 3;
  std::string label = "part";
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> owner;
  void Fields(engine::FieldVisitor& f) override {
    f("speed", speed)("hits", hits)("label", label)("target", target)("owner", owner);
  }
};
THRONG_COMPONENT(Part, BenchPart);

void BM_DispatchBehaviours(benchmark::State& state) {
  engine::World world;
  for (int64_t i = 0; i < state.range(0); ++i) world.CreateGameObject("b")->AddComponent<Idle>();
  world.Frame(1.0 / 60.0);  // Start hooks and hook discovery
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_DispatchBehaviours)->Arg(10000);

// The baseline: a bare loop of virtual calls over the very same behaviour
// objects, so memory layout is equal and only the frame loop's own cost shows.
void BM_PlainVirtualLoop(benchmark::State& state) {
  engine::World world;
  std::vector<Idle*> objects;
  for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(world.CreateGameObject("b")->AddComponent<Idle>());
  for (auto _ : state) {
    for (Idle* object : objects) object->Tick();
  }
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

/// 20 objects in a tree, two components each, every component referring inside the tree.
engine::GameObject* BuildTemplate(engine::World& world) {
  engine::GameObject* root = world.CreateTemplateObject("root");
  std::vector<engine::GameObject*> objects{root};
  for (int i = 1; i < 20; ++i) {
    engine::GameObject* parent = objects[static_cast<size_t>((i - 1) / 3)];
    objects.push_back(world.CreateTemplateObject("part" + std::to_string(i), &parent->GetTransform()));
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    for (int c = 0; c < 2; ++c) {
      auto* part = objects[i]->AddComponent<Part>();
      part->target = &objects[(i + 1) % objects.size()]->GetTransform();
      part->owner = root;
    }
  }
  return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  engine::World world;
  engine::GameObject* templateRoot = BuildTemplate(world);
  for (auto _ : state) {
    engine::GameObject* copy = world.Instantiate(*templateRoot);
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

/// A world of N copies of the 20-object tree (a crowd's worth of objects at 2,750), of
/// which 10 copies are destroyed and made again each frame: the cost of the
/// destroy step should follow the 10, not the N.
void BM_DestroyFewAmongMany(benchmark::State& state) {
  engine::World world;
  engine::GameObject* templateRoot = BuildTemplate(world);
  std::vector<engine::GameObject*> copies;
  for (int64_t i = 0; i < state.range(0); ++i) copies.push_back(world.Instantiate(*templateRoot));
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      world.Destroy(copies[next]);
      next = (next + 1) % copies.size();
    }
    world.Frame(1.0 / 60.0);
    state.PauseTiming();
    for (size_t i = 0; i < 10; ++i) {
      const size_t slot = (next + copies.size() - 10 + i) % copies.size();
      copies[slot] = world.Instantiate(*templateRoot);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DestroyFewAmongMany)->Arg(100)->Arg(2750)->Unit(benchmark::kMicrosecond);

std::string SceneText(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) text += ",";
    text += R"({"id": "o)" + std::to_string(i) + R"(", "name": "object", "position": [1, 2, 3], "components": [)";
    text += R"({"type": "BenchPart", "speed": 2.5, "label": "x", "target": "@o)" + std::to_string(i / 2) + R"("}]})";
  }
  return text + "]}";
}

void BM_LoadScene500(benchmark::State& state) {
  engine::World world;
  const std::string text = SceneText(500);
  for (auto _ : state) {
    std::vector<engine::GameObject*> roots = engine::TemplateLoader::ParseScene(world, text, "bench.json");
    std::vector<const engine::GameObject*> originals(roots.begin(), roots.end());
    std::vector<engine::GameObject*> live = world.InstantiateAll(originals);
    state.PauseTiming();
    for (engine::GameObject* object : live) world.DestroyImmediate(object);
    for (engine::GameObject* object : roots) world.DestroyImmediate(object);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double dispatch = reporter.Nanoseconds("BM_DispatchBehaviours/10000");
  const double plain = reporter.Nanoseconds("BM_PlainVirtualLoop/10000");
  const double instantiate = reporter.Nanoseconds("BM_InstantiateTemplate");
  const double load = reporter.Nanoseconds("BM_LoadScene500");
  std::printf("\n%-44s %12s %12s\n", "figure", "measured", "goal");
  if (dispatch > 0 && plain > 0) {
    std::printf("%-44s %12.2f %12s\n", "frame of 10,000 behaviours / plain loop", dispatch / plain, "<= 1.5");
  }
  if (instantiate > 0)
    std::printf("%-44s %10.1f us %12s\n", "instantiate 20 objects, 40 components", instantiate / 1e3, "<= 50 us");
  if (load > 0) std::printf("%-44s %10.2f ms %12s\n", "load a 500-object scene file", load / 1e6, "<= 20 ms");
  benchmark::Shutdown();
  return 0;
}
