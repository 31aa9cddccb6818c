// Everything a crowd character can touch, met the way a player meets it: the
// shipped template is placed in the crowd's lane of the real game scene and
// the crowd is steered into it (or the bot plays on to it), so the physics
// raise every contact. A template with a trigger volume or a touchable
// component that no row names fails the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crowd/CrowdMoveController.h"
#include "crowd/Finish.h"
#include "crowd/ICharacterContact.h"
#include "e2e/GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Prefab.h"
#include "level/Cannon.h"
#include "level/Door.h"
#include "level/FallGuard.h"
#include "level/Gate.h"
#include "level/Key.h"
#include "level/Mine.h"
#include "level/Money.h"
#include "level/PowerUp.h"
#include "level/PushButton.h"
#include "level/Trap.h"

namespace {

using engine::ImpactKind;
using Tallow::Game::EGameState;

// Row's functions take the fixture and the fixture takes Row as its parameter, so one of the two
// must be declared ahead.
class HazardTableTest;

/// One touchable thing: what it places, and what the player must see.
struct Row {
  // Also the test's name suffix, so it has to be unique and made of letters, digits or underscores
  // only.
  const char* name;
  // Feeds the coverage test at the end, which looks for each touchable template in these lists.
  std::vector<std::string> templates;  // the shipped templates this row proves
  /// Places the object in the lane ahead of the crowd (nothing when the level's own is used).
  std::function<void(HazardTableTest&, const engine::Vec3& ahead)> place;
  /// How the crowd gets there.
  enum class Approach { Steer, Stand, Bot } approach;
  /// True once the effect is seen; polled every frame.
  std::function<bool(HazardTableTest&)> done;
  /// The sound and haptic that come with it, if any.
  const char* clip;
  // Left empty, the haptic is simply not checked; the row does not then demand silence. A null
  // clip works the same way.
  std::optional<ImpactKind> haptic;
  /// Seconds of play the effect may take.
  double within = 8;
};

// GoogleTest finds this by its name and prints the row as its name instead of as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Starts level 1 with sounds and haptics being recorded and deaths collected, then gives the rows
// their tools. The helpers are public, and the three base members are re-exported, because the
// rows' lambdas live outside the class.
class HazardTableTest : public testing_support::GameSceneFixture, public testing::WithParamInterface<Row> {
 public:
  using GameSceneFixture::Data;
  using GameSceneFixture::State;
  using GameSceneFixture::TheCrew;

  // Yaw is in degrees about the vertical axis. The object is appended to `placed`, so the order of
  // the calls in a row's `place` sets the index that PlacedComponent takes.
  engine::GameObject* Place(const std::string& asset, const engine::Vec3& at, float yaw = 0) {
    const engine::Prefab prefab = engine::Prefab::Load(asset);
    EXPECT_TRUE(prefab) << asset;
    engine::GameObject* object =
        World().Instantiate(*prefab.Get(), at, glm::angleAxis(glm::radians(yaw), engine::Vec3{0, 1, 0}));
    placed.push_back(object);
    return object;
  }
  template <class T>
  T* PlacedComponent(size_t index = 0) {
    // The index is the order of placing: a row that places a button and then a trap finds the trap
    // at 1. An index past the end throws from at().
    return placed.at(index)->GetComponentInChildren<T>(true);
  }
  // Looks through all cues recorded since SetUp, so a sound counts even if it was asked for well
  // before the effect was seen.
  bool Asked(const char* clip) {
    const auto& cues = World().GetSystem<engine::AudioSystem>().Cues();
    return std::any_of(cues.begin(), cues.end(), [&](const engine::AudioCue& cue) { return cue.clip == clip; });
  }
  int Team() { return static_cast<int>(TheCrew()->currentPlayers.size()); }
  bool AnyMember(const std::function<bool(Player&)>& test) {
    for (const auto& member : TheCrew()->currentPlayers) {
      if (member && test(*member)) return true;
    }
    return false;
  }

  // Refs and not plain pointers, since some effects destroy the object: the Mine row passes only
  // when its placed bomb has turned null.
  std::vector<engine::Ref<engine::GameObject>> placed;
  // Filled by the OnDie listener in the order of the deaths. An entry turns null once its
  // character is destroyed, which is what the Cage row waits for, while the ragdoll rows need the
  // body still there.
  std::vector<engine::Ref<Player>> dead;
  int teamAtStart = 0;

 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    StartAtLevel(1);
    // The state alone is not enough: the touch area must exist too, or a finger put down by
    // HoldForward would have nothing to land on.
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
    engine::Input::System().SetPointerDown(false);
    Step(100);  // the play screen fades in
    // Recording starts and the haptic counts are cleared only now, so that nothing from the
    // level's start can satisfy a row.
    World().GetSystem<engine::AudioSystem>().RecordCues(true);
    engine::Haptics::ResetCounts();
    Player::OnDie().Add(this, [this](Player* player) { dead.emplace_back(player); });
    // Taken last, when the crowd has settled; rows compare Team() with this number and not with a
    // fixed size.
    teamAtStart = Team();
  }
  void TearDown() override {
    // The listener holds `this`, so it is taken off before the fixture goes.
    Player::OnDie().Remove(this);
    GameSceneFixture::TearDown();
  }
  /// In front of the crowd's leading member, on its line.
  engine::Vec3 Ahead(float metres) {
    // Starts far behind everything, so the first living member replaces it. With members at z 1
    // and z 2.5, the latter at x 0.4, Ahead(3) gives (0.4, 0, 5.5): the leader's line, at floor
    // height.
    engine::Vec3 front{0, 0, -1e9f};
    for (const auto& member : TheCrew()->currentPlayers) {
      if (member && member->GetTransform().Position().z > front.z) front = member->GetTransform().Position();
    }
    return {front.x, 0, front.z + metres};
  }
  /// A finger down and up the screen: the crowd runs forward while it is held.
  void HoldForward() {
    engine::InputSystem& input = engine::Input::System();
    input.SetPointerPosition({270, 336});
    input.SetPointerDown(true);
    // This frame lets the game see the press at its starting point. Without it the press and the
    // move would arrive together, and there would be no drag of 44 up the screen. The finger stays
    // down from here on.
    Step();
    input.SetPointerPosition({270, 380});
  }
};

TEST_P(HazardTableTest, TheCrowdMeetsIt) {
  const Row& row = GetParam();
  // The place is measured before anything moves, three metres ahead of the leader; rows that need
  // a longer run-up add to it themselves.
  row.place(*this, Ahead(3));
  Step();
  // A bot row plays the level through to its end, so it gets 120 seconds and its `within` is not
  // used.
  const double limit = row.approach == Row::Approach::Bot ? 120 : row.within;
  bool seen = false;
  if (row.approach == Row::Approach::Bot) {
    seen = PlayUntil([&] { return row.done(*this); }, limit);
  } else {
    if (row.approach == Row::Approach::Steer) HoldForward();
    // The bot stays out of these rows: the crowd is driven by the held finger or left standing.
    seen = WaitUntil([&] { return row.done(*this); }, limit);
  }
  EXPECT_TRUE(seen) << row.name << ": no effect within " << limit << " s";
  // Five more frames, so that a sound or haptic that follows shortly after the effect is still
  // counted.
  Step(5);
  if (row.clip) {
    EXPECT_TRUE(Asked(row.clip)) << row.name << ": no \"" << row.clip << "\" sound";
  }
  if (row.haptic) {
    EXPECT_GT(engine::Haptics::Count(*row.haptic), 0) << row.name << ": no haptic";
  }
}

/// Dies as a ragdoll: bodies and joints on its bones.
bool DiedAsRagdoll(HazardTableTest& t) {
  for (const auto& member : t.dead) {
    // A box collider on the hips stands for the whole ragdoll. Characters already destroyed are
    // skipped, so a death that removes the body at once does not pass.
    if (member && member->hipsJ && member->hipsJ->GetComponent<engine::BoxCollider>()) return true;
  }
  return false;
}

// Spikes that are down and wait for a button, which is to raise them. Shared by the row that walks
// over them and the row that pushes the button.
Trap* LoweredSpikes(HazardTableTest& t, const engine::Vec3& at) {
  Trap* trap = t.Place("prefabs/trap_spikes.json", at)->GetComponentInChildren<Trap>(true);
  trap->trapMode = TrapMode::pushButton;
  trap->stateAfterPush = true;
  trap->trapAnimator->SetBool("On", false);
  return trap;
}

// The four weapon rows differ only in name and asset. The same asset is listed and placed, so a
// row cannot claim a template that it does not place. The lambda copies the pointer, which stays
// good because the callers pass string literals.
Row Weapon(const char* name, const char* asset) {
  return {name,
          {asset},
          [asset](HazardTableTest& t, const engine::Vec3& at) { t.Place(asset, at); },
          Row::Approach::Steer,
          [](HazardTableTest& t) { return t.AnyMember([](Player& p) { return p.characterPower->hasFirstWeapon; }); },
          "weapon",
          ImpactKind::Rigid};
}

// Read twice: once to make a test of each row, and once by the coverage test, which gathers the
// templates. A new touchable template needs a row here, or has to be added to the list of the row
// that proves it.
const Row kRows[] = {
    {"RaisedSpikes",
     {"prefabs/trap_spikes.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { t.Place("prefabs/trap_spikes.json", at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return DiedAsRagdoll(t) && t.Team() < t.teamAtStart; },
     "trap_hit",
     ImpactKind::Heavy},
    {"LoweredSpikesAreWalkedOver",
     {"prefabs/trap_spikes.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { LoweredSpikes(t, at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) {
       // Runs on every poll, so a death at any moment of the walk fails the row, even if another
       // member gets across.
       EXPECT_TRUE(t.dead.empty()) << "lowered spikes hurt nobody";
       const float trapZ = t.placed.front()->GetTransform().Position().z;
       // Two metres past the middle of the trap: with the spikes at z 5.5 somebody has to get
       // beyond 7.5, so stopping on them does not pass.
       return t.AnyMember([&](Player& p) { return p.GetTransform().Position().z > trapZ + 2; });
     },
     nullptr,
     std::nullopt},
    {"Voltage",
     {"prefabs/trap_voltage.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { t.Place("prefabs/trap_voltage.json", at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) {
       // The death alone is not enough: the character must also show its voltage skeleton, which
       // tells this trap from the others.
       return std::any_of(t.dead.begin(), t.dead.end(), [](const engine::Ref<Player>& p) {
         return p && p->skeletonVoltage && p->skeletonVoltage->ActiveSelf();
       });
     },
     "voltage",
     ImpactKind::Heavy},
    {"Cage",
     {"prefabs/trap_cage.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { t.Place("prefabs/trap_cage.json", at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return !t.dead.empty() && !t.dead.front() && t.Team() < t.teamAtStart; },
     "trap_hit",
     std::nullopt},  // a caught character is no death: no shake
    {"PushButtonRaisesItsTrap",
     {"prefabs/push_button.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       auto* button = t.Place("prefabs/push_button.json", at)->GetComponent<PushButton>();
       // Four metres to the side and six further on, so the crowd reaches the button first and the
       // trap is raised from a distance.
       Trap* trap = LoweredSpikes(t, at + engine::Vec3{4, 0, 6});
       trap->SetEnabled(false);  // linked as a level file links it: subscribed when enabled
       // The link has to be set while the trap is disabled, because enabling is the moment at
       // which it subscribes to the button.
       trap->pushButton = button;
       trap->SetEnabled(true);
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) {
       Trap* trap = t.PlacedComponent<Trap>(1);
       // Both ends are checked: the button is used up and the trap's animator has been switched
       // on.
       return !t.PlacedComponent<PushButton>()->isActive && trap->trapAnimator->GetBool("On");
     },
     "push_button",
     ImpactKind::Light},
    {"Mine",
     {"prefabs/mine.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { t.Place("prefabs/mine.json", at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return DiedAsRagdoll(t) && !t.placed.front(); },  // the blast removes the bomb
     "mine",
     ImpactKind::Heavy},
    {"CannonBullet",
     {"prefabs/cannon.json", "prefabs/bullet.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       // Standing beside the lane as the levels place it, firing across the crowd's front row.
       auto* cannon = t.Place("prefabs/cannon.json", at + engine::Vec3{-5, 0, 1})->GetComponent<Cannon>();
       cannon->_cannonMode = CannonMode::Stay;
     },
     Row::Approach::Stand,
     [](HazardTableTest& t) { return DiedAsRagdoll(t) && t.Team() < t.teamAtStart; },
     "cannon",
     ImpactKind::Heavy},
    {"KeyOpensItsDoor",
     {"prefabs/key.json", "prefabs/door.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       auto* key = t.Place("prefabs/key.json", at)->GetComponent<Key>();
       // Nine metres behind the key and on the middle of the level instead of the crowd's line, so
       // the key is met first: a key at z 5.5 puts the door at z 14.5.
       auto* door = t.Place("prefabs/door.json", engine::Vec3{0, 0, at.z + 9})->GetComponent<Door>();
       // Key and door each hold a link to the other, and both are set here by hand. The row covers
       // two sounds: the door's in `done` and the key's as its clip.
       key->doorObj = door;
       door->key = &key->GetTransform();
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return !t.PlacedComponent<Door>(1)->isClosed && t.Asked("door"); },
     "key",
     ImpactKind::Rigid},
    {"PowerUp",
     {"prefabs/power_up.json"},
     [](HazardTableTest& t, const engine::Vec3& at) { t.Place("prefabs/power_up.json", at); },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return !t.PlacedComponent<PowerUp>()->upCard; },
     "pick_up",
     ImpactKind::Rigid},
    Weapon("Sword", "prefabs/weapon_sword.json"),
    Weapon("Axe", "prefabs/weapon_axe.json"),
    Weapon("Hammer", "prefabs/weapon_hammer.json"),
    Weapon("WeaponChoice", "prefabs/weapon_choose.json"),
    {"Money",
     {"prefabs/money.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       t.Place("prefabs/money.json", at + engine::Vec3{0, 0, 2});
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return !t.PlacedComponent<Money>()->collider->Enabled(); },
     "coin",
     ImpactKind::Rigid},
    {"FreeCharacterJoins",
     {"prefabs/character_free.json", "prefabs/crew.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       // Hanging it under the crew is only the setup; the row passes when currentPlayers itself
       // has grown.
       t.Place("prefabs/character_free.json", at)->GetTransform().SetParent(&t.TheCrew()->GetTransform(), true);
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return t.Team() > t.teamAtStart; },
     "join",
     ImpactKind::Medium},
    {"EnemyFights",
     {"prefabs/enemy.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       t.Place("prefabs/enemy.json", at + engine::Vec3{0, 0, 2});
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) {
       // Waits for both, so a member that goes into its attack without a punch being heard does
       // not end the row.
       return t.AnyMember([](Player& p) { return p.State() == CharacterState::Attack; }) && t.Asked("punch");
     },
     "punch",
     ImpactKind::Heavy},  // the enemy's death shakes
    {"FallOffTheFloor",
     {"prefabs/character.json", "prefabs/character_team.json"},
     [](HazardTableTest& t, const engine::Vec3&) {
       // Pushed over the floor's edge, beside the wall: gravity does the rest.
       Player& member = *t.TheCrew()->currentPlayers.back();
       // Keeps its z, so it goes over the edge level with where it stood. The crowd is left
       // standing, so no steering takes part in the fall.
       member.GetTransform().SetPosition({8.2f, 0.2f, member.GetTransform().Position().z});
     },
     Row::Approach::Stand,
     [](HazardTableTest& t) { return DiedAsRagdoll(t) && t.Team() < t.teamAtStart; },
     "death",
     ImpactKind::Heavy,
     0.7},  // the counter drops as it goes over the edge, not at the bottom of a long fall
    {"GateAdds",
     {"prefabs/gate.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       // The template's own kind and value are left alone: the row proves the gate as shipped,
       // which has to bring at least ten. A team of 3 must reach 13 or more.
       t.Place("prefabs/gate.json", at + engine::Vec3{0, 0, 2});
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return t.Team() >= t.teamAtStart + 10; },
     "join",
     ImpactKind::Medium},
    {"GatePairTakesAway",
     {"prefabs/gate_pair.json"},
     [](HazardTableTest& t, const engine::Vec3& at) {
       // Centred on the level at x 0 instead of on the crowd's line, so that the two gates lie to
       // either side of the middle.
       engine::GameObject* pair = t.Place("prefabs/gate_pair.json", engine::Vec3{0, 0, at.z + 2});
       for (Gate* gate : pair->GetComponentsInChildren<Gate>(true)) {
         // Both gates get the same effect, so it does not matter which one the crowd enters. A
         // team of 3 has to come down to exactly 1; losing only one member does not pass.
         gate->kind = "subtract";
         gate->value = 2;
       }
     },
     Row::Approach::Steer,
     [](HazardTableTest& t) { return t.Team() == t.teamAtStart - 2; },
     "death",
     ImpactKind::Medium},
    {"BankDoorLastFightAndFinish",
     {"prefabs/bank_door.json", "prefabs/last_fight.json", "prefabs/finish.json"},
     [](HazardTableTest&, const engine::Vec3&) {},
     Row::Approach::Bot,
     [](HazardTableTest& t) {
       // One condition for three templates: the second stage lies behind the bank door, the win
       // comes after the last fight, and the finish must have counted exactly the members still in
       // the team.
       return t.Data()->_gameStage == GameStage::stage2 && t.State() == EGameState::GAME_RESULT_WIN &&
              Finish::Instance()->playerForWin == t.Team();
     },
     "bank_door",
     ImpactKind::Warning},
};

INSTANTIATE_TEST_SUITE_P(Touchables, HazardTableTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

/// Shipped level-object templates whose hierarchy a character can touch.
std::set<std::string> TouchableTemplates() {
  std::set<std::string> found;
  const std::filesystem::path folder = engine::Assets::Root() / "prefabs";
  // Does not go into subfolders, so only templates directly in `prefabs` need a row.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;  // effects, screens and the physics demo sit in folders
    const std::string asset = "prefabs/" + entry.path().filename().string();
    const engine::GameObject* root = engine::Prefab::Load(asset).Get();
    // Three things make a template touchable: a component that answers character contact, a fall
    // guard, or a trigger collider anywhere in its hierarchy. Solid colliders alone do not count.
    bool touchable = !root->GetComponentsInChildren<ICharacterContact>(true).empty() ||
                     !root->GetComponentsInChildren<FallGuard>(true).empty();
    for (const engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>(true)) {
      touchable = touchable || collider->IsTrigger();
    }
    if (touchable) found.insert(asset);
  }
  return found;
}

// A fixture of its own without a parameter, because this check runs once and not once for each
// row.
class HazardCoverageTest : public testing_support::GameSceneFixture {};

TEST_F(HazardCoverageTest, EveryTouchableTemplateHasARow) {
  StartAtLevel(1);
  Step();
  std::set<std::string> covered;
  for (const Row& row : kRows) covered.insert(row.templates.begin(), row.templates.end());
  for (const std::string& asset : TouchableTemplates()) {
    // The check goes one way: rows may list templates that are not touchable. It does not stop at
    // the first gap, so one run names all the missing ones.
    EXPECT_TRUE(covered.count(asset)) << asset << " can be touched but the hazard table has no row for it";
  }
}

}  // namespace
