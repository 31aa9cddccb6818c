// A crowd in our physics layer against the same crowd in bare Bullet: N
// capsule bodies on a ground box, each steered by a velocity write every step
// and carrying a trigger sphere whose enter and leave events are counted.
// Bare Bullet detects the triggers with sensor objects (no contact response,
// overlaps read from the manifolds); our layer uses its own grid pass. The
// bodies-only run shows what the sensors cost Bullet. Each engine step is the
// velocity writes plus the physics world's fixed step, as the frame loop runs it.
// BM_EnginePhysicsWalls/W runs the engine crowd of 1,000 beside W static walls.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "engine/object/Behaviour.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Assets.h"

namespace {

// Times one physics step of a crowd in the engine and in bare Bullet, with the same placement and
// steering functions behind both, then prints how the times compare. Each case builds its world
// and runs the settling steps untimed, zeroes its event count, and only then enters the timed
// loop, whose clock grows by one step length per iteration. The engine side gathers trigger events
// in a static counter, while the Bullet side derives them by comparing the touching pairs of
// consecutive steps. The main function finds results by benchmark name, so the sizes registered
// and the sizes printed must agree.
constexpr int kRepetitions = 5;
constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.2f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
// Two triggers reach 1.0 together and a trigger and a capsule 0.8, both less than the spacing of
// 1.2, so the crowd starts without overlaps and the steering brings them about.
constexpr float kTriggerRadius = 0.5f;
constexpr int kSettleSteps = 20;
constexpr int kWallsPerRow = 200;
constexpr float kWallSpacing = 1.5f;

// Fills a square block row by row. For 1,000 members the side is 32, so member 0 stands at x = z =
// -19.2 and the last column at x = 18; the final row holds only 8.
engine::Vec3 Slot(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float column = static_cast<float>(i % side) - side * 0.5f;
  const float row = static_cast<float>(i / side) - side * 0.5f;
  return {column * kSpacing, 0, row * kSpacing};
}

// Each body wanders on its own circle, so neighbours meet and part.
engine::Vec3 Steer(int i, float time) {
  // A speed of 1.5 turning at 0.5 radians per second gives a circle of radius 3. The phase offset
  // of 0.7 sends neighbours in different directions. The zero y also overwrites any falling speed
  // gravity has built up since the last write.
  const float phase = 0.5f * time + static_cast<float>(i) * 0.7f;
  return {1.5f * std::sin(phase), 0, 1.5f * std::cos(phase)};
}

// The three crowd benchmarks share these sizes, and the table in main looks up the same three.
void CrowdSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100)->Arg(1000)->Arg(3000)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
}

class TriggerCounter : public engine::Behaviour {
 public:
  // Shared by all members and all runs, so each run has to zero it before timing.
  static inline int64_t events = 0;

 protected:
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
};

void RunEngine(benchmark::State& state, int count, int walls) {
  engine::World world;
  engine::GameObject* ground = world.CreateGameObject("ground");
  // Half the box's height down, which puts the ground's top face at y = 0, where the members' feet
  // are.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
  // Walls in rows beside the crowd, as a big level lays them out: none of them ever moves.
  for (int i = 0; i < walls; ++i) {
    engine::GameObject* wall = world.CreateGameObject("wall");
    // The rows start at x = 60, well clear of a crowd of 1,000 that ends near x = 18 and circles
    // with a radius of 3, so the walls add no contacts. Wall 200 begins the second row, at z =
    // -148.5.
    wall->GetTransform().SetPosition({60.0f + static_cast<float>(i % kWallsPerRow) * kWallSpacing, 1,
                                      static_cast<float>(i / kWallsPerRow) * kWallSpacing - 150.0f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 0.2f});
  }
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* member = world.CreateGameObject("member");
    member->GetTransform().SetPosition(Slot(i, count));
    auto* body = member->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = member->AddComponent<engine::CapsuleCollider>();
    // The object's origin is at the feet, so the capsule is raised by half its height to stand on
    // the ground.
    capsule->SetCenter({0, kHeight / 2, 0});
    capsule->SetRadius(kRadius);
    capsule->SetHeight(kHeight);
    auto* trigger = member->AddComponent<engine::SphereCollider>();
    trigger->SetCenter({0, kHeight / 2, 0});
    trigger->SetRadius(kTriggerRadius);
    trigger->SetTrigger(true);
    member->AddComponent<TriggerCounter>();
    bodies.push_back(body);
  }
  engine::PhysicsWorld& physics = world.GetSystem<engine::PhysicsWorld>();
  for (int i = 0; i < kSettleSteps; ++i) physics.FixedStep();
  // Drops the events of the settling steps, so the average covers timed steps only.
  TriggerCounter::events = 0;
  float time = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) bodies[static_cast<size_t>(i)]->SetVelocity(Steer(i, time));
    physics.FixedStep();
    time += kStep;
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(TriggerCounter::events) / static_cast<double>(state.iterations()));
}
void BM_EnginePhysics(benchmark::State& state) { RunEngine(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_EnginePhysics)->Apply(CrowdSizes);

// The engine crowd of 1,000 beside a level of many static walls.
void BM_EnginePhysicsWalls(benchmark::State& state) { RunEngine(state, 1000, static_cast<int>(state.range(0))); }
BENCHMARK(BM_EnginePhysicsWalls)->Arg(20000)->Arg(80000)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

/// The same crowd written straight against Bullet, with or without sensors.
class BareCrowd {
 public:
  // Bullet takes half extents for a box, and for a capsule only the length between the two cap
  // centres: 1.8 - 2 * 0.3 = 1.2. The shapes therefore match the engine's full sizes.
  BareCrowd(int count, bool sensors)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        ground_(btVector3(200, 0.5f, 200)),
        capsule_(kRadius, kHeight - 2 * kRadius),
        sphere_(kTriggerRadius) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    groundObject_.setCollisionShape(&ground_);
    groundObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addCollisionObject(&groundObject_, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btVector3 inertia;
    // All bodies share one capsule and a mass of 1, so one inertia serves them all.
    capsule_.calculateLocalInertia(1, inertia);
    for (int i = 0; i < count; ++i) {
      const engine::Vec3 slot = Slot(i, count);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &capsule_, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(slot.x, kHeight / 2, slot.z));
      auto body = std::make_unique<btRigidBody>(info);
      // Turning about the vertical axis only, as the engine's members do with rotation frozen
      // about x and z.
      body->setAngularFactor(btVector3(0, 1, 0));
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      body->setSleepingThresholds(0.05f, 0.05f);
      body->setUserIndex(i);
      world_.addRigidBody(body.get());
      if (sensors) {
        auto sensor = std::make_unique<btCollisionObject>();
        sensor->setCollisionShape(&sphere_);
        // Assigning the flags, not adding to them, also clears the static flag a new collision
        // object starts with.
        sensor->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        sensor->setWorldTransform(body->getWorldTransform());
        // The sphere permanently overlaps its own body's capsule; without this every member would
        // cost an extra pair in each step.
        sensor->setIgnoreCollisionCheck(body.get(), true);
        // Bodies use indices 0 to count - 1 and sensors the range after it, so one number
        // identifies either kind in a pair.
        sensor->setUserIndex(count + i);
        // The mask leaves out the static group, so sensors form no pairs with the ground.
        world_.addCollisionObject(sensor.get(), btBroadphaseProxy::SensorTrigger,
                                  btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
        sensors_.push_back(std::move(sensor));
      }
      bodies_.push_back(std::move(body));
    }
  }

  // The world holds plain pointers to these objects, so they are taken out before the vectors that
  // own them are destroyed.
  ~BareCrowd() {
    for (auto& sensor : sensors_) world_.removeCollisionObject(sensor.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    world_.removeCollisionObject(&groundObject_);
  }

  void Step(float time) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      const engine::Vec3 v = Steer(static_cast<int>(i), time);
      bodies_[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Writing a velocity does not wake a sleeping body in Bullet.
      bodies_[i]->activate(true);
      if (!sensors_.empty()) {
        // Bullet detects collisions before it moves the bodies, so a sensor placed here coincides
        // with its body during detection. The two vectors run parallel, sensor i belonging to body
        // i.
        sensors_[i]->setWorldTransform(bodies_[i]->getWorldTransform());
        world_.updateSingleAabb(sensors_[i].get());
      }
    }
    // With zero substeps allowed, Bullet takes exactly one step of the given length and keeps no
    // leftover time between calls.
    world_.stepSimulation(kStep, 0, kStep);
    if (sensors_.empty()) return;
    // Overlapping sensor pairs, diffed against the last step's.
    current_.clear();
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
      const int a = manifold->getBody0()->getUserIndex();
      const int b = manifold->getBody1()->getUserIndex();
      // The ground keeps Bullet's default user index of -1, so its contacts are dropped here.
      if (a < 0 || b < 0) continue;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        // A manifold can also hold points that are near but not yet touching, at a positive
        // distance. One touching point is enough, and stopping there enters the pair once.
        if (manifold->getContactPoint(p).getDistance() <= 0) {
          // Smaller index in the high half, larger in the low half, so the order of the two bodies
          // does not matter: with 100 members, body 3 and sensor 107 give (3 << 32) | 107 either
          // way.
          current_.push_back((static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b)));
          break;
        }
      }
    }
    std::sort(current_.begin(), current_.end());
    changes_.clear();
    // Both lists must be sorted; the previous one was sorted in its own step. If {A, B} becomes
    // {B, C}, the changes are A leaving and C entering, which counts as 4 events.
    std::set_symmetric_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                                  std::back_inserter(changes_));
    events += static_cast<int64_t>(changes_.size()) * 2;  // both sides hear each change
    // Swapping keeps both buffers' capacity for the next step, which clears the stale list before
    // filling it.
    previous_.swap(current_);
  }

  int64_t events = 0;

 private:
  // Declaration order is construction order: the dispatcher uses the configuration when it is
  // built, and the world needs all four parts before it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape ground_;
  btCapsuleShape capsule_;
  btSphereShape sphere_;
  btCollisionObject groundObject_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> sensors_;
  std::vector<uint64_t> previous_, current_, changes_;
};

void RunBare(benchmark::State& state, bool sensors) {
  BareCrowd crowd(static_cast<int>(state.range(0)), sensors);
  // Time stays at zero while settling, so each member is steered along its starting heading.
  for (int i = 0; i < kSettleSteps; ++i) crowd.Step(0);
  crowd.events = 0;
  float time = 0;
  for (auto _ : state) {
    crowd.Step(time);
    time += kStep;
  }
  if (sensors) {
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(crowd.events) / static_cast<double>(state.iterations()));
  }
}

void BM_BareBullet(benchmark::State& state) { RunBare(state, true); }
BENCHMARK(BM_BareBullet)->Apply(CrowdSizes);

void BM_BareBulletBodiesOnly(benchmark::State& state) { RunBare(state, false); }
BENCHMARK(BM_BareBulletBodiesOnly)->Apply(CrowdSizes);

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  // Repetitions interleaved, so a burst of load on the machine hits every case alike.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name and ahead of the caller's arguments, so a caller's own
  // setting of this flag is read later and wins.
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nfastest repetition of each, ms per step\n%6s %8s %14s %12s %14s %14s %18s\n", "N", "engine",
              "bare+sensors", "bodies-only", "÷ bare+sens.", "÷ bodies-only", "our layer us/body");
  for (int n : {100, 1000, 3000}) {
    const std::string suffix = "/" + std::to_string(n);
    const double ours = reporter.Milliseconds("BM_EnginePhysics" + suffix);
    const double bare = reporter.Milliseconds("BM_BareBullet" + suffix);
    const double bodies = reporter.Milliseconds("BM_BareBulletBodiesOnly" + suffix);
    // A row needs a positive time from all three cases, which also keeps the divisions below
    // valid.
    if (ours <= 0 || bare <= 0 || bodies <= 0) continue;
    // The last column turns milliseconds per step into microseconds per body: 2.5 ms against 2.0
    // ms at N = 1000 gives 0.50.
    std::printf("%6d %8.3f %14.3f %12.3f %14.2f %14.2f %18.2f\n", n, ours, bare, bodies, ours / bare, ours / bodies,
                (ours - bodies) * 1e3 / n);
  }
  std::printf(
      "goal: engine ÷ bodies-only <= 1.15 at N = 1000 (the bodies-only world is the floor: triggers should be\n"
      "nearly free); engine ÷ bare+sensors compares our trigger pass with Bullet's sensor objects; our layer's\n"
      "cost per body (engine minus bodies-only) flat in N\n");
  // The same 1,000 members with no walls, so the ratio below shows the walls' share alone.
  const double crowd = reporter.Milliseconds("BM_EnginePhysics/1000");
  for (int walls : {20000, 80000}) {
    const double withWalls = reporter.Milliseconds("BM_EnginePhysicsWalls/" + std::to_string(walls));
    if (crowd > 0 && withWalls > 0) {
      std::printf(
          "engine, N = 1000 beside %d static walls: %.3f ms, %.2f x the crowd alone (static walls cost a\n"
          "step nothing but their broadphase and trigger-grid upkeep: goal near 1)\n",
          walls, withWalls, withWalls / crowd);
    }
  }
  benchmark::Shutdown();
  return 0;
}
