// The game frame without drawing against bare Bullet, and the scene reload.
//   BM_GameFrame/N         the game frame without drawing: the game scene (HUD, camera, services) with a
//                          level of N team members standing in formation and 100 enemies on guard; the
//                          crowd runs in circles, steered by a finger held on the touch screen; one frame
//                          of 0.02 s, so exactly one fixed step
//   BM_BarePhysicsFrame/N  the same rigid bodies and solid shapes as the game's dynamics world, copied into
//                          a plain Bullet world with the game's own pair filtering (layer matrix, and no
//                          pair without a dynamic body): the static solids, the members, the anchor, the
//                          enemies' bodies; not the enemies' bones, which the game keeps out of its step
//                          until their ragdoll starts. No triggers, no game logic, only the members'
//                          velocity writes towards a point running the same circle, then one step. Above
//                          CrowdSeparation's threshold (N = 1000, 5000) the copy is taken while the game's
//                          crew parts its members, so the team layer does not meet itself, and each step
//                          parts the copied members by the same grid pass (GridParting) before Bullet's:
//                          left unparted they run through each other onto one spot, where Bullet's
//                          broadphase meets every pair of them (about 850,000 pair tests a step at 1,000)
//   BM_SceneReload         loading the game scene again, the last shipped level spawned
// BM_GameFrame's counter heap_KiB_per_member is the heap the level's build and its settling
// took, shared out over its members; its *_ms counters are the frame's parts by the world's
// own phase clock, physics_ms the one to set beside the bare step (fixed_hooks_ms holds the
// crowd's grid pass). BM_BarePhysicsFrame's parted is 1 where the bare step parts members.
// Instruction counts (steadier than times on a shared machine): see frame_bench_callgrind.sh.
// --threads=N sets the job system's size (default: the machine's cores, at most 8).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "BenchReport.h"
#include "crowd/Crew.h"
#include "crowd/CrowdMoveController.h"
#include "crowd/CrowdSeparation.h"
#include "crowd/GridParting.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/Player.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/FrameTimes.h"
#include "engine/object/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStateController.h"
#include "game/LevelContainer.h"
#include "game/LevelTeamEvents.h"
#include "game/Runtime.h"

namespace {

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

constexpr double kStep = 0.02;  // the fixed step: one per frame
constexpr int kEnemies = 100;
constexpr float kSpacing = 0.8f;  // between members in formation
// The crowd has gathered round the anchor and runs as one before timing starts,
// and the copied bodies have taken up the bare steering.
constexpr int kSettleFrames = 200;
constexpr int kBareSettleSteps = 50;
constexpr float kTurnRate = 0.35f;    // radians per second the finger's heading turns
constexpr float kAnchorSpeed = 3.6f;  // the crowd anchor's speed (prefabs/crew.json)
constexpr float kMemberSpeed = 4.0f;  // a member's speed towards the anchor (prefabs/character.json)
constexpr int kRepetitions = 5;
constexpr const char* kGameScene = "scenes/GameScene.json";
// One load makes at most 200,000 objects; members beyond these join the crew's template afterwards.
constexpr int kMembersInFile = 1000;

// Members in a square block around the anchor, enemies in a block far ahead of the crowd's circle.
engine::Vec3 MemberSlot(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  return {(static_cast<float>(i % side) - (side - 1) * 0.5f) * kSpacing, 0,
          (static_cast<float>(i / side) - (side - 1) * 0.5f) * kSpacing};
}
engine::Vec3 EnemySlot(int i) {
  return {static_cast<float>(i % 10) * 2.5f - 11.25f, 0, 70.0f + static_cast<float>(i / 10) * 2.5f};
}

std::string Vector(const engine::Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "[%g, %g, %g]", v.x, v.y, v.z);
  return text;
}

/// A level file as the shipped ones are written, with `members` team members and the enemies.
std::string BenchLevel(int members) {
  std::string players, children;
  for (int i = 0; i < std::min(members, kMembersInFile); ++i) {
    const std::string id = "t" + std::to_string(i);
    players += (i ? ", \"@" : "\"@") + id + "\"";
    children += (i ? ",\n" : "") + std::string(R"({"id": ")") + id +
                R"(", "template": "prefabs/character_team.json", "position": )" + Vector(MemberSlot(i, members)) +
                R"(, "overrides": {"": {"Player": {"moveCrowd": "@crew/Anchor", "distanceToUnrecruit": 1000}}}})";
  }
  std::string level = R"({"name": "Bench level", "children": [
    {"id": "crew", "template": "prefabs/crew.json", "overrides": {"": {"Crew": {"players": [)" +
                      players + R"(]}}}, "children": [)" + children + R"(]},
    {"template": "prefabs/ground.json", "scale": [240, 1, 240]})";
  for (int i = 0; i < kEnemies; ++i) {
    level +=
        ",\n" + std::string(R"({"template": "prefabs/enemy.json", "position": )") + Vector(EnemySlot(i)) +
        R"(, "rotation": [0, 180, 0], "overrides": {"Mover/Body": {"Enemy": {"enemyState": 0, "typeOfIdle": 0}}}})";
  }
  return level + "]}";
}

/// Adds members `from` to `count` - 1 to the crew of the level just spawned, in
/// the same formation and live, as --crowd does: no template carries them.
void AddMembers(engine::World& world, int from, int count) {
  Crew* crew = world.FindObjectOfType<Crew>();
  engine::Transform* anchor = nullptr;
  for (engine::Transform* child : crew->GetTransform().Children()) {
    if (child->GetGameObject().Name() == "Anchor") anchor = child;
  }
  const engine::GameObject& member = world.GetSystem<engine::TemplateLibrary>().Get("prefabs/character_team.json");
  for (int i = from; i < count; ++i) {
    engine::GameObject* added = engine::Instantiate(member, &crew->GetTransform());
    added->GetTransform().SetLocalPosition(MemberSlot(i, count));
    Player* player = added->GetComponent<Player>();
    player->moveCrowd = engine::Ref<engine::Transform>(anchor);
    player->distanceToUnrecruit = 1000;
    crew->players.emplace_back(player);
    crew->currentPlayers.emplace_back(player);
  }
  Crew::OnUpdateCurrentPlayers().Invoke(static_cast<int>(crew->currentPlayers.size()));
  LevelTeamEvents::OnSetPlayersCount().Invoke(static_cast<int>(crew->players.size()));
}

/// The finger's heading on the screen after `seconds` of play.
float FingerHeading(double seconds) { return static_cast<float>(seconds) * kTurnRate; }

EGameState State(const engine::World& world) {
  const auto* controller = world.FindObjectOfType<GameStateController>();
  return controller ? controller->State() : EGameState::NONE;
}

void TapCentre(engine::World& world, const char* name) {
  const engine::GameObject* object = world.Find(name);
  const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::UiRect area = rect->ScreenRect();
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
  input.SetPointerDown(true);
  world.Frame(kStep);
  input.SetPointerDown(false);
}

/// Progress and analytics of the benchmark go to a folder of its own.
void UseScratchData() {
  static const std::filesystem::path directory = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "throng-frame-bench";
    std::filesystem::remove_all(path);
    return path;
  }();
  engine::DataDirectory::Set(directory);
}

/// The game scene playing the bench level, the crowd running.
class GamePlay {
 public:
  explicit GamePlay(int members) {
    UseScratchData();
    engine::Prefs::SetInt("Level", 1);
    engine::GameObject* level = engine::TemplateLoader::ParseTemplate(world_, BenchLevel(members), "bench level");
    if (members > kMembersInFile) {
      grow_ =
          Runtime::OnLevelSpawned().Subscribe(this, [this, members] { AddMembers(world_, kMembersInFile, members); });
    }
    // The scene as a load builds it, with the bench level as the only one to spawn.
    std::vector<const engine::GameObject*> roots;
    for (const auto& root : world_.GetSystem<engine::TemplateLibrary>().GetScene(kGameScene))
      roots.push_back(root.Get());
    world_.InstantiateAll(roots);
    if (auto* container = world_.FindObjectOfType<LevelContainer>())
      container->Levels = {engine::Prefab::FromObject(level)};
    for (int frame = 0; frame < 70 && State(world_) != EGameState::MAIN_MENU; ++frame) world_.Frame(kStep);
    for (int frame = 0; frame < 70; ++frame) world_.Frame(kStep);  // the menu pops in
    TapCentre(world_, "StartButton");
    for (int frame = 0; frame < 120 && !world_.Find("TouchArea"); ++frame) world_.Frame(kStep);
    pressPoint_ = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                   static_cast<float>(engine::Screen::Height()) * 0.35f};
    // The touch area hears a press once its screen has faded in: press again until it does.
    engine::InputSystem& input = engine::Input::System();
    input.SetPointerPosition(pressPoint_);
    for (int attempt = 0; attempt < 20 && !Dragging(); ++attempt) {
      input.SetPointerDown(false);
      world_.Frame(kStep);
      input.SetPointerDown(true);
      for (int frame = 0; frame < 10 && !Dragging(); ++frame) world_.Frame(kStep);
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
  }

  bool Dragging() const {
    const auto* mover = world_.FindObjectOfType<CrowdMoveController>();
    return mover && mover->_mobileInputHandler && mover->_mobileInputHandler->IsControlInputActive();
  }

  /// One frame: the finger held like a joystick, pointing along the heading.
  void Frame() {
    const float heading = FingerHeading(seconds_);
    const float reach = 0.08f * static_cast<float>(engine::Screen::Width());
    engine::Input::System().SetPointerPosition(pressPoint_ +
                                               engine::Vec2{std::sin(heading), std::cos(heading)} * reach);
    world_.Frame(kStep);
    seconds_ += kStep;
  }

  bool Playing() const { return State(world_) == EGameState::GAME_ACTIVE; }
  int Team() const {
    const Crew* crew = world_.FindObjectOfType<Crew>();
    return crew ? static_cast<int>(crew->currentPlayers.size()) : 0;
  }
  engine::World& World() { return world_; }

 private:
  engine::World world_;
  engine::Subscription grow_;
  engine::Vec2 pressPoint_{0, 0};
  double seconds_ = 0;
};

/// The game's pair filter: both layers meet, and at least one side is a dynamic body.
struct GameFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
      return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  }
};

/// The bodies and solid shapes of a game world, copied into a plain Bullet world.
class BarePhysics {
 public:
  explicit BarePhysics(engine::World& game)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    // Copied while the game's crew parts its members, the layer matrix has the
    // team layer not meeting itself, and the bare step parts them too.
    const auto* separation = game.FindObjectOfType<CrowdSeparation>();
    separating_ = separation && separation->Separating();
    const engine::LayerMatrix& layers = game.GetSystem<engine::PhysicsWorld>().Layers();
    for (engine::GameObject* object : game.Objects()) {
      if (!object->ActiveInHierarchy()) continue;
      for (engine::Collider* collider : object->GetComponents<engine::Collider>()) {
        if (collider->InWorld() && !collider->IsTrigger() && !collider->AttachedRigidbody())
          AddStatic(*collider, layers);
      }
      for (engine::Rigidbody* rigidbody : object->GetComponents<engine::Rigidbody>()) {
        // Not the bodies the game keeps out of its step (enemy bones before their ragdoll).
        if (rigidbody->IsSimulated()) AddBody(*rigidbody, layers);
      }
    }
  }

  ~BarePhysics() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& solid : statics_) world_.removeCollisionObject(solid.get());
  }

  /// The members head for the anchor, the anchor runs the finger's circle, Bullet steps once.
  void Step() {
    const float heading = FingerHeading(seconds_);
    const btVector3 forward(std::sin(heading), 0, std::cos(heading));
    if (anchor_) {
      anchor_->setLinearVelocity(forward * kAnchorSpeed);
      anchor_->activate(true);
    }
    const btVector3 goal = anchor_ ? anchor_->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    for (btRigidBody* member : members_) {
      btVector3 toGoal = goal - member->getWorldTransform().getOrigin();
      toGoal.setY(0);
      if (toGoal.length2() > 1e-8f) member->setLinearVelocity(toGoal.normalized() * kMemberSpeed);
      member->activate(true);
    }
    if (separating_) Part();
    world_.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    seconds_ += kStep;
  }

  int Bodies() const { return static_cast<int>(bodies_.size()); }
  bool Separating() const { return separating_; }

 private:
  struct Solid {
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose;  // in the world
    int layer;
  };

  /// The game's grid pass over the members, on the Bullet bodies themselves.
  void Part() {
    const float dt = static_cast<float>(kStep);
    discs_.clear();
    for (size_t i = 0; i < members_.size(); ++i) {
      const btRigidBody& member = *members_[i];
      discs_.push_back(GridParting::Heading(engine::FromBullet(member.getWorldTransform().getOrigin()),
                                            engine::FromBullet(member.getLinearVelocity()), lastPush_[i],
                                            memberRadii_[i], dt));
    }
    parting_.Part(discs_);
    for (size_t i = 0; i < members_.size(); ++i) {
      const std::optional<engine::Vec3> push = GridParting::Push(discs_[i], dt);
      lastPush_[i] = push.value_or(engine::Vec3{0, 0, 0});
      if (push) members_[i]->setLinearVelocity(members_[i]->getLinearVelocity() + engine::ToBullet(*push));
    }
  }

  Solid MakeSolid(const engine::Collider& collider) {
    const engine::Transform& transform = collider.GetTransform();
    const engine::ScaledShape scaled = engine::ScaleShape(collider.Shape(), transform.LossyScale());
    const btTransform pose = engine::ToBullet(transform.Position(), transform.Rotation()) *
                             btTransform(btQuaternion::getIdentity(), engine::ToBullet(scaled.offset));
    return {engine::MakeBulletShape(scaled), pose, collider.GetGameObject().Layer()};
  }

  void AddStatic(const engine::Collider& collider, const engine::LayerMatrix& layers) {
    Solid solid = MakeSolid(collider);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(solid.shape.get());
    object->setWorldTransform(solid.pose);
    world_.addCollisionObject(object.get(), static_cast<int>(1u << solid.layer),
                              static_cast<int>(layers.Row(solid.layer)));
    shapes_.push_back(std::move(solid.shape));
    statics_.push_back(std::move(object));
  }

  void AddBody(engine::Rigidbody& rigidbody, const engine::LayerMatrix& layers) {
    std::vector<Solid> solids;
    for (engine::Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<engine::Collider>()) {
      if (collider->AttachedRigidbody() == &rigidbody && !collider->IsTrigger()) solids.push_back(MakeSolid(*collider));
    }
    const engine::Transform& transform = rigidbody.GetTransform();
    btTransform pose = engine::ToBullet(transform.Position(), transform.Rotation());
    uint32_t group = 0, mask = 0;
    btCollisionShape* shape = &empty_;
    if (solids.size() == 1) {
      pose = solids[0].pose;
      shape = solids[0].shape.get();
    } else if (solids.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
      for (const Solid& solid : solids) compound->addChildShape(pose.inverse() * solid.pose, solid.shape.get());
      shape = compound.get();
      shapes_.push_back(std::move(compound));
    }
    for (Solid& solid : solids) {
      group |= 1u << solid.layer;
      mask |= layers.Row(solid.layer);
      shapes_.push_back(std::move(solid.shape));
    }
    if (!rigidbody.DetectCollisions()) mask = 0;
    const bool kinematic = rigidbody.IsKinematic();
    const float mass = kinematic ? 0.0f : std::max(rigidbody.Mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body->setSleepingThresholds(0.05f, 0.05f);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    using C = engine::RigidbodyConstraints;
    const C frozen = rigidbody.Constraints();
    const auto factor = [&](C x, C y, C z) {
      return btVector3(engine::HasAll(frozen, x) ? 0.0f : 1.0f, engine::HasAll(frozen, y) ? 0.0f : 1.0f,
                       engine::HasAll(frozen, z) ? 0.0f : 1.0f);
    };
    body->setLinearFactor(factor(C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body->setAngularFactor(factor(C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    if (!kinematic) body->setLinearVelocity(engine::ToBullet(rigidbody.Velocity()));
    world_.addRigidBody(body.get(), static_cast<int>(group), static_cast<int>(mask));
    if (!rigidbody.UseGravity()) body->setGravity(btVector3(0, 0, 0));
    const engine::GameObject& object = rigidbody.GetGameObject();
    if (object.GetComponent<CrowdMoveController>()) anchor_ = body.get();
    const Player* player = object.GetComponent<Player>();
    if (player && player->_characterType == CharacterType::playerTeam) {
      const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(player->playerColl.Get());
      if (!capsule) throw std::runtime_error("team member " + object.Name() + " has no capsule collider");
      members_.push_back(body.get());
      memberRadii_.push_back(capsule->Radius());
      lastPush_.emplace_back(0, 0, 0);
    }
    bodies_.push_back(std::move(body));
  }

  GameFilter filter_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btEmptyShape empty_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> members_;
  std::vector<float> memberRadii_;
  std::vector<engine::Vec3> lastPush_;  // each member's push in the last step
  bool separating_ = false;
  GridParting parting_;
  std::vector<GridParting::Disc> discs_;
  btRigidBody* anchor_ = nullptr;
  double seconds_ = 0;
};

// The measured work of each benchmark, kept out of line so an instruction
// counter can be told to count inside these calls only.
[[gnu::noinline]] void MeasuredGameFrame(GamePlay& play) { play.Frame(); }
[[gnu::noinline]] void MeasuredBareStep(BarePhysics& bare) { bare.Step(); }
[[gnu::noinline]] void MeasuredReload(engine::World& world) {
  engine::SceneManager::LoadScene("GameScene");
  world.Frame(kStep);
}

size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

void BM_GameFrame(benchmark::State& state) {
  const size_t heapBefore = HeapInUse();
  GamePlay play(static_cast<int>(state.range(0)));
  const double heapGrowth = static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
  if (!play.Playing()) {
    state.SkipWithError("the bench level did not start");
    return;
  }
  engine::FrameTimes spent;
  for (auto _ : state) {
    MeasuredGameFrame(play);
    const engine::FrameTimes& last = play.World().LastFrameTimes();
    for (size_t phase = 0; phase < engine::kFramePhaseCount; ++phase) spent.seconds[phase] += last.seconds[phase];
  }
  // Where the frame goes, ms a frame: the physics step against the bare one, the rest beside it.
  const auto perFrame = [&](std::initializer_list<engine::FramePhase> phases) {
    double seconds = 0;
    for (const engine::FramePhase phase : phases) seconds += spent[phase];
    return seconds * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  };
  using P = engine::FramePhase;
  state.counters["physics_ms"] = perFrame({P::kPhysics});
  state.counters["fixed_hooks_ms"] = perFrame({P::kFixedUpdate});
  state.counters["update_ms"] = perFrame({P::kUpdate});
  state.counters["animation_ms"] = perFrame({P::kAnimation});
  state.counters["late_ms"] = perFrame({P::kLateUpdate});
  state.counters["other_ms"] = perFrame({P::kFrameStart, P::kRoutines, P::kTweens, P::kDestroys, P::kDrawing});
  state.counters["team"] = play.Team();
  state.counters["heap_KiB_per_member"] = heapGrowth / 1024.0 / static_cast<double>(state.range(0));
}

void BM_BarePhysicsFrame(benchmark::State& state) {
  std::unique_ptr<BarePhysics> bare;
  {
    GamePlay play(static_cast<int>(state.range(0)));
    bare = std::make_unique<BarePhysics>(play.World());
  }
  for (int i = 0; i < kBareSettleSteps; ++i) bare->Step();
  for (auto _ : state) MeasuredBareStep(*bare);
  state.counters["bodies"] = bare->Bodies();
  state.counters["parted"] = bare->Separating();
}

void BM_SceneReload(benchmark::State& state) {
  UseScratchData();
  engine::World world;
  const auto* levels = [&] {
    engine::SceneManager::LoadScene("GameScene");
    world.Frame(kStep);
    const auto* container = world.FindObjectOfType<LevelContainer>();
    return container ? &container->Levels : nullptr;
  }();
  engine::Prefs::SetInt("Level", levels ? static_cast<int>(levels->size()) : 1);
  // Once unmeasured, so every measured load replaces the same level.
  engine::SceneManager::LoadScene("GameScene");
  world.Frame(kStep);
  for (auto _ : state) MeasuredReload(world);
}

void Register(int fixedIterations) {
  const auto configure = [&](benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond);
    if (fixedIterations > 0) {
      benchmark->Iterations(fixedIterations);
    } else {
      benchmark->Repetitions(kRepetitions);
    }
  };
  configure(benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)->Arg(100)->Arg(1000)->Arg(5000));
  configure(benchmark::RegisterBenchmark("BM_BarePhysicsFrame", BM_BarePhysicsFrame)->Arg(100)->Arg(1000)->Arg(5000));
  configure(benchmark::RegisterBenchmark("BM_SceneReload", BM_SceneReload));
}

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  engine::Haptics::SetRumbleEnabled(false);
  engine::Screen::SetSize(540, 960);
  // "--fixed_iterations=K": every benchmark runs K iterations once (for instruction counting).
  // "--threads=N": the job system's size, as the game's --threads sets it.
  std::vector<char*> args;
  int fixedIterations = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--fixed_iterations=", 0) == 0) {
      fixedIterations = std::atoi(arg.c_str() + 19);
    } else if (arg.rfind("--threads=", 0) == 0) {
      engine::JobSystem::SetSharedThreads(std::atoi(arg.c_str() + 10));
    } else {
      args.push_back(argv[i]);
    }
  }
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (fixedIterations == 0) args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Register(fixedIterations);
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double game100 = reporter.Milliseconds("BM_GameFrame/100");
  const double game1000 = reporter.Milliseconds("BM_GameFrame/1000");
  const double bare100 = reporter.Milliseconds("BM_BarePhysicsFrame/100");
  const double bare1000 = reporter.Milliseconds("BM_BarePhysicsFrame/1000");
  const double game5000 = reporter.Milliseconds("BM_GameFrame/5000");
  const double bare5000 = reporter.Milliseconds("BM_BarePhysicsFrame/5000");
  const double reload = reporter.Milliseconds("BM_SceneReload");
  std::printf("\njob system: %d threads\n", engine::JobSystem::Shared().Threads());
  std::printf("fastest repetition of each, ms\n%6s %22s %12s %8s\n", "N", "frame without drawing", "bare physics",
              "ratio");
  for (auto [n, game, bare] : {std::tuple{100, game100, bare100}, std::tuple{1000, game1000, bare1000},
                               std::tuple{5000, game5000, bare5000}}) {
    if (game > 0 && bare > 0) std::printf("%6d %22.3f %12.3f %8.2f\n", n, game, bare, game / bare);
  }
  std::printf("\n%-48s %10s %12s\n", "figure", "measured", "goal");
  if (game1000 > 0 && bare1000 > 0) {
    std::printf("%-48s %10.2f %12s\n", "frame without drawing / bare physics, N = 1000", game1000 / bare1000, "<= 1.3");
  }
  if (game100 > 0 && game1000 > 0) {
    std::printf("%-48s %10.2f %12s\n", "frame without drawing N = 1000 / N = 100", game1000 / game100,
                "<= 10 (linear)");
  }
  if (game1000 > 0 && game5000 > 0) {
    std::printf("%-48s %10.2f %12s\n", "frame without drawing N = 5000 / N = 1000", game5000 / game1000,
                "<= 6 (near linear)");
  }
  if (bare100 > 0 && bare1000 > 0) {
    std::printf("%-48s %10.2f %12s\n", "bare physics N = 1000 / N = 100 (for reference)", bare1000 / bare100, "");
  }
  if (reload > 0) std::printf("%-48s %7.2f ms %12s\n", "scene reload, last level spawned", reload, "<= 30 ms");
  benchmark::Shutdown();
  return 0;
}
