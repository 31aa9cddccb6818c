// Vision cones of a level's enemies. Each cone recasts its rim, one ray per
// angular step, every frame (the worst refresh rate, 0). The level is a track
// like the shipped ones: ground, side walls and closed doors (layer 16, the
// level geometry), 30 enemies from the enemy template with their bodies,
// contact triggers and ragdoll bones, and a crowd of capsule bodies walking
// in the cones. The cones' obstacle masks hold layer 16 only, as in our data;
// the all-layers run shows what a mask that takes in the crowd would cost, and
// the blocked run puts a wall across every cone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchReport.h"
#include "enemies/AutoDamageController.h"
#include "enemies/CustomEnemyVision.h"
#include "enemies/Enemy.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Prefab.h"

namespace {

constexpr int kGroundLayer = 0;
constexpr int kTeamLayer = 10;
constexpr int kLevelGeometryLayer = 16;  // walls and closed doors
constexpr int kCrowdSize = 40;
constexpr float kTrackHalfWidth = 6.0f;
constexpr float kEnemySpacing = 5.0f;  // along the track
constexpr float kDoorSpacing = 30.0f;
constexpr double kFrame = 1.0 / 60.0;

/// Gives the benchmark the cone's per-frame step to call on its own.
class TimedVision : public CustomEnemyVision {
 public:
  void Step() { Update(); }
};

void Place(engine::World& world, const char* prefab, const engine::Vec3& at, const engine::Vec3& scale, float yaw = 0) {
  engine::GameObject* object = world.Instantiate(*engine::Prefab::Load(prefab).Get(), at, engine::Euler(0, yaw, 0));
  object->GetTransform().SetLocalScale(scale);
}

struct Level {
  std::vector<TimedVision*> cones;
  std::vector<engine::Rigidbody*> crowd;
};

Level BuildLevel(engine::World& world, int enemies, engine::LayerMask obstacles, bool blockEveryCone) {
  Level level;
  const float length = static_cast<float>(enemies) * kEnemySpacing + 20;
  Place(world, "prefabs/ground.json", {0, 0, length * 0.5f}, {2 * kTrackHalfWidth, 1, length});
  Place(world, "prefabs/wall.json", {-kTrackHalfWidth - 0.25f, 0.8f, length * 0.5f}, {0.5f, 1.6f, length});
  Place(world, "prefabs/wall.json", {kTrackHalfWidth + 0.25f, 0.8f, length * 0.5f}, {0.5f, 1.6f, length});
  for (float z = kDoorSpacing; z < length; z += kDoorSpacing) Place(world, "prefabs/door.json", {0, 0, z}, {1, 1, 1});

  // Enemies across the track, turned every way, some looking at the side walls.
  const float lanes[] = {-3.5f, 0, 3.5f};
  const float yaws[] = {180, 135, 225, 90, 270, 0};
  const engine::Prefab enemy = engine::Prefab::Load("prefabs/enemy.json");
  for (int i = 0; i < enemies; ++i) {
    const engine::Vec3 at{lanes[i % 3], 0, 10 + static_cast<float>(i) * kEnemySpacing};
    engine::GameObject* root = world.Instantiate(*enemy.Get(), at, engine::Euler(0, yaws[i % 6], 0));
    engine::Transform* body = root->GetTransform().Find("Mover/Body");
    if (blockEveryCone) {
      const engine::Vec3 ahead = body->Position() + body->Forward() * 3.5f;
      engine::GameObject* wall = world.CreateGameObject("Wall");
      wall->SetLayer(kLevelGeometryLayer);
      wall->GetTransform().SetPositionAndRotation(ahead + engine::Vec3{0, 1, 0}, body->Rotation());
      wall->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 0.3f});
    }
    engine::GameObject* vision = world.CreateGameObject("Vision", &root->GetTransform());
    auto* filter = vision->AddComponent<engine::MeshFilter>();
    auto* renderer = vision->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::SharedAsset<engine::Material>::Load("materials/vision_patrol.json"));
    auto* cone = vision->AddComponent<TimedVision>();
    cone->_damageController = body->GetGameObject().GetComponent<AutoDamageController>();
    cone->_target = body;
    cone->_meshFilter = filter;
    cone->_meshRenderer = renderer;
    cone->_obstacle_mask = obstacles;
    cone->_ground_mask = 1u << kGroundLayer;
    cone->_positionOffset = {0, 0.03f, 0};
    level.cones.push_back(cone);
  }
  // The crowd walks up the track through the cones.
  for (int i = 0; i < kCrowdSize; ++i) {
    engine::GameObject* member = world.CreateGameObject("Member");
    member->SetLayer(kTeamLayer);
    member->GetTransform().SetPosition(
        {static_cast<float>(i % 8) * 1.2f - 4.2f, 0, 8 + static_cast<float>(i / 8) * 1.2f});
    auto* body = member->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = member->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.1f);
    capsule->SetCenter({0, 0.55f, 0});
    level.crowd.push_back(body);
  }
  for (engine::Rigidbody* body : level.crowd) body->SetVelocity({0, 0, 3});
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);  // cones built, crowd on its way
  return level;
}

void RunCones(benchmark::State& state, engine::LayerMask obstacles, bool blockEveryCone) {
  engine::World world;
  const Level level = BuildLevel(world, static_cast<int>(state.range(0)), obstacles, blockEveryCone);
  int64_t rays = 0;
  for (auto _ : state) {
    for (TimedVision* cone : level.cones) {
      cone->Step();
      rays += static_cast<int64_t>(cone->_meshFilter->SharedMesh()->Vertices().size()) - 1;
    }
    benchmark::ClobberMemory();
  }
  state.counters["rays/frame"] = static_cast<double>(rays) / static_cast<double>(state.iterations());
}

void BM_VisionCones(benchmark::State& state) { RunCones(state, 1u << kLevelGeometryLayer, false); }
BENCHMARK(BM_VisionCones)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_VisionConesAllLayers(benchmark::State& state) { RunCones(state, engine::Physics::kAllLayers, false); }
BENCHMARK(BM_VisionConesAllLayers)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_VisionConesEveryConeBlocked(benchmark::State& state) { RunCones(state, 1u << kLevelGeometryLayer, true); }
BENCHMARK(BM_VisionConesEveryConeBlocked)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double cones = reporter.Nanoseconds("BM_VisionCones/30");
  const double allLayers = reporter.Nanoseconds("BM_VisionConesAllLayers/30");
  const double blocked = reporter.Nanoseconds("BM_VisionConesEveryConeBlocked/30");
  std::printf("\n%-56s %12s %10s\n", "vision work per frame, 30 cones recast every frame", "measured", "goal");
  if (cones > 0) std::printf("%-56s %9.3f ms %10s\n", "masks: level geometry (our data)", cones / 1e6, "< 1 ms");
  if (allLayers > 0)
    std::printf("%-56s %9.3f ms %10s\n", "masks: all layers, the crowd included", allLayers / 1e6, "-");
  if (blocked > 0)
    std::printf("%-56s %9.3f ms %10s\n", "masks: level geometry, a wall across every cone", blocked / 1e6, "-");
  benchmark::Shutdown();
  return 0;
}
