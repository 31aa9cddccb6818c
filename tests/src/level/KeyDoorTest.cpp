/*
 * Checks what opens the way through a level: doors that wait for a carried key, the bank door that
 * ends the first stage when a character touches it, and choosers that leave one weapon showing.
 * AddDoor has to run before AddKey, which links key and door to each other. After StartLevel the
 * tests place characters with Put, step a few frames so that triggers can fire, and read the state
 * of the live objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "level/BankDoor.h"
#include "level/Door.h"
#include "level/Key.h"
#include "level/WeaponChoose.h"
#include "level/WeaponObstacle.h"
#include "support/CrowdFixture.h"

namespace {

// Doors start on a nonzero layer because opening sets the layer to 0, a change the tests could not
// see otherwise.
constexpr int kGeometryLayer = 16;

class KeyDoorTest : public testing_support::CrowdFixture {
 protected:
  engine::GameObject* AddDoor(const std::string& name, const engine::Vec3& at, float distanceForOpen) {
    engine::GameObject* door = AddObject(name, at);
    door->SetLayer(kGeometryLayer);
    AddObject("leaf", {0, 0, 0}, door);
    engine::GameObject* lock = AddObject("Lock", {0, 1, 0}, door);
    auto* animator = door->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load("anim/door.json"));
    auto* gate = door->AddComponent<Door>();
    gate->doorAnimator = animator;
    gate->isClosed = true;
    gate->distanceForOpen = distanceForOpen;
    // Opening destroys this object, while the door itself remains.
    gate->doorLock = lock;
    return door;
  }
  // The object passed as door must already have its Door component. The link is written both ways:
  // the key learns which door to tell when it is taken, and the door learns whose distance to
  // measure.
  engine::GameObject* AddKey(const std::string& name, const engine::Vec3& at, engine::GameObject* door, bool canTake) {
    engine::GameObject* key = AddObject(name, at);
    auto* zone = key->AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(0.4f);
    // Radius 0.4 centred 0.4 up makes the sphere touch the key's ground level, within reach of a
    // character standing on the same spot.
    zone->SetCenter({0, 0.4f, 0});
    auto* look = AddObject("Look", {0, 0.4f, 0}, key)->AddComponent<engine::MeshRenderer>();
    auto* glow = AddObject("Glow", {0, 0.4f, 0}, key)->AddComponent<engine::ParticleSystem>();
    auto* taking = key->AddComponent<Key>();
    taking->doorObj = door->GetComponent<Door>();
    taking->keyMesh = look;
    taking->keyEffect = glow;
    taking->effectController = key->AddComponent<EffectController>();
    taking->canTake = canTake;
    door->GetComponent<Door>()->key = &key->GetTransform();
    return key;
  }
  // The body is made kinematic so that gravity and contacts do not shift the member from the spot
  // before the trigger is tested.
  void Put(const std::string& name, const engine::Vec3& at) {
    Player* member = LivePlayer(name);
    member->playerRB->SetKinematic(true);
    member->GetTransform().SetPosition(at);
  }
};

// The two pairs differ in canTake. Both doors stand 27 units beyond their keys, far outside the
// opening distance of 2.5, so taking a key there can set hasKey without opening anything.
TEST_F(KeyDoorTest, OnlyATakeableKeyIsCollectedAndCollectingAloneOpensNothing) {
  AddCharacter("m", CharacterType::playerTeam, {-3, 0, 0});
  engine::GameObject* door = AddDoor("Door", {0, 0, 30}, 2.5f);
  AddKey("Locked", {0, 0, 3}, door, false);
  engine::GameObject* second = AddDoor("Door2", {10, 0, 30}, 2.5f);
  AddKey("Free", {3, 0, 3}, second, true);
  StartLevel();
  Step();
  Key* locked = Live("Locked")->GetComponent<Key>();
  Put("m", {0, 0, 3});
  Step(3);
  EXPECT_TRUE(locked->keyMesh->Enabled());
  EXPECT_FALSE(Live("Door")->GetComponent<Door>()->hasKey);
  EXPECT_EQ(locked->GetTransform().Parent(), &level->GetTransform());

  // Held as a Ref because opening the door destroys the key, which the last check looks for.
  engine::Ref<Key> free = Live("Free")->GetComponent<Key>();
  engine::GameObject* glow = &free->keyEffect->GetGameObject();
  // The haptics counter is not reset here, so the test compares against a reading taken just
  // before the pick-up.
  const int rigid = engine::Haptics::Count(engine::ImpactKind::Rigid);
  Put("m", {3, 0, 3});
  Step(3);
  EXPECT_FALSE(free->canTake);
  EXPECT_FALSE(free->keyMesh->Enabled());
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Rigid), rigid + 1);
  EXPECT_EQ(free->GetTransform().Parent(), LivePlayer("m")->moveCrowd.Get());  // rides with the crowd
  EXPECT_EQ(free->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(glow->GetTransform().Parent(), nullptr);  // the glow stays behind, emitting no more
  EXPECT_FALSE(free->keyEffect->EmissionEnabled());
  Door* gate = Live("Door2")->GetComponent<Door>();
  EXPECT_TRUE(gate->hasKey);
  Step(5);
  EXPECT_TRUE(gate->isClosed);

  // The key now sits at the crowd's origin. Moving that to z 28 leaves it about 2 units from the
  // door at z 30, inside the limit of 2.5.
  Live("Crew/Anchor")->GetTransform().SetPosition({10, 0.2f, 28});  // the crowd brings it along
  Step(3);
  EXPECT_FALSE(gate->isClosed);
  EXPECT_FALSE(free);
}

TEST_F(KeyDoorTest, ADoorOpensOnceAtExactlyItsDistance) {
  engine::GameObject* door = AddDoor("Door", {0, 0, 12}, 2.5f);
  AddKey("Key", {0, 0, 5}, door, false);
  engine::GameObject* stale = AddDoor("Stale", {20, 0, 12}, 2.5f);
  AddKey("Gone", {20, 0, 12}, stale, false);
  StartLevel();
  Step();
  Door* gate = Live("Door")->GetComponent<Door>();
  engine::Ref<engine::GameObject> key = Live("Key");
  engine::Ref<engine::GameObject> lock = Live("Door/Lock");
  // Set directly instead of by a pick-up, so that the key can be placed to a hundredth of a unit
  // with no crowd carrying it.
  gate->hasKey = true;
  struct Case {
    float keyZ;
    bool open;
  } cases[] = {{9.49f, false}, {9.5f, true}};  // 2.51 and exactly 2.5 from the door
  // The order of the cases matters: a door does not close again, so the distance that keeps it
  // shut has to come first.
  for (const Case& c : cases) {
    key->GetTransform().SetPosition({0, 0, c.keyZ});
    Step();
    EXPECT_EQ(!gate->isClosed, c.open) << c.keyZ;
  }
  EXPECT_TRUE(gate->doorAnimator->GetBool("On"));
  EXPECT_EQ(gate->GetGameObject().Layer(), 0);
  EXPECT_FALSE(lock);
  EXPECT_FALSE(key);

  engine::GameObject* another = AddObject("Another", {0, 0, 12});  // nothing more happens to an open door
  // The new key lies at the door's own position and hasKey was set earlier. A door that still
  // checked would destroy this key and reset the layer.
  gate->key = &World().Instantiate(*another)->GetTransform();
  gate->GetGameObject().SetLayer(kGeometryLayer);
  Step(2);
  EXPECT_TRUE(gate->key);
  EXPECT_EQ(gate->GetGameObject().Layer(), kGeometryLayer);

  Door* staleGate = Live("Stale")->GetComponent<Door>();  // its key went before it was carried
  staleGate->hasKey = true;
  // This key stood right on its door, so it would have opened it if still there. Destroying it at
  // once leaves the door with hasKey set and no key to measure, and the door must then stay shut.
  engine::DestroyImmediate(Live("Gone"));
  Step(2);
  EXPECT_TRUE(staleGate->isClosed);
}

// Three members start and one is lost before the door is touched, so the recorded team size of 2
// shows that the living are counted at that moment and not at the start.
TEST_F(KeyDoorTest, TheBankDoorEndsTheFirstStageAfterItsListenersRan) {
  for (int i = 0; i < 3; ++i) {
    AddCharacter("m" + std::to_string(i), CharacterType::playerTeam, {static_cast<float>(i) - 1, 0, 0});
  }
  engine::GameObject* bank = AddObject("Bank", {0, 0, 6});
  AddObject("leftGate", {-1, 0, 0}, bank);
  AddObject("rightGate", {1, 0, 0}, bank);
  auto* zone = bank->AddComponent<engine::BoxCollider>();
  zone->SetTrigger(true);
  zone->SetSize({4, 2, 0.5f});
  zone->SetCenter({0, 1, 0});
  auto* gates = bank->AddComponent<engine::Animator>();
  gates->SetController(engine::AnimatorController::Load("anim/bank_door.json"));
  auto* door = bank->AddComponent<BankDoor>();
  door->doorAnimator = gates;
  door->doorCollider = zone;
  StartLevel();
  Step();
  BankDoor* live = Live("Bank")->GetComponent<BankDoor>();
  LivePlayer("m2")->playerCollider->OnCollideTrap.Invoke();  // the team is two now
  struct Seen {
    GameStage stage;
    int32_t standardMain;
  };
  std::vector<Seen> seen;
  // The listener copies the state while the event is running. That is how the test sees stage1
  // during the call and stage2 after it.
  BankDoor::OnCompleteFirstStage().Add(this, [&] {
    seen.push_back({gameData->_gameStage, BankDoor::Instance()->standardMain});
  });
  const int warnings = engine::Haptics::Count(engine::ImpactKind::Warning);
  Put("m0", {0, 0, 6});
  Step(3);
  // Removed before the first assertion that could leave the test early, since the handler captures
  // the local seen by reference.
  BankDoor::OnCompleteFirstStage().Remove(this);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].stage, GameStage::stage1);
  EXPECT_EQ(seen[0].standardMain, 2);
  EXPECT_EQ(gameData->_gameStage, GameStage::stage2);
  EXPECT_EQ(gameData->stageNumber, 2);
  EXPECT_FALSE(live->doorCollider->Enabled());  // the door's own trigger: it happens once
  EXPECT_TRUE(live->doorAnimator->GetBool("Open"));
  EXPECT_FALSE(Live("Crew/Anchor")->ActiveSelf());  // recruiting ends with the crowd trigger's object
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Warning), warnings + 1);
}

// With three candidates the test fixes how many are shown, not which one, and both set-ups are
// repeated three times.
TEST_F(KeyDoorTest, WeaponChoiceShowsExactlyOneCandidate) {
  struct Case {
    int candidates;
  } cases[] = {{1}, {1}, {1}, {3}, {3}, {3}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    engine::GameObject* chooser = AddObject("Choice" + std::to_string(i), {static_cast<float>(i) * 3, 0, 10});
    auto* choice = chooser->AddComponent<WeaponChoose>();
    for (int w = 0; w < cases[i].candidates; ++w) {
      engine::GameObject* weapon = AddObject("Weapon" + std::to_string(w), {0, 0, static_cast<float>(w)}, chooser);
      choice->weaponObstacles.emplace_back(weapon->AddComponent<WeaponObstacle>());
    }
  }
  StartLevel();
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string chooser = "Choice" + std::to_string(i);
    int shown = 0;
    for (int w = 0; w < cases[i].candidates; ++w)
      shown += Live(chooser + "/Weapon" + std::to_string(w))->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << chooser;
    // A single candidate leaves nothing to choose between, so here the shown weapon can be named.
    if (cases[i].candidates == 1) {
      EXPECT_TRUE(Live(chooser + "/Weapon0")->ActiveSelf()) << chooser;
    }
  }
}

}  // namespace
