/*
 * Puts one hero and one enemy into a running level and checks what the hero's contacts set off.
 * Some tests move real objects into the hero and let physics steps raise the router's callbacks;
 * others invoke a callback directly to look at its consequences alone, such as weapons taken, the
 * kinds of death and the ragdoll. Deaths arrive through a handler on Player::OnDie, which the
 * fixture adds once the level runs and removes at the end. Objects that a contact may destroy are
 * watched through engine::Ref, which turns false when its object is gone. A parameterised suite
 * then touches the hero with one kind of object at a time.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Prefab.h"
#include "level/Bullet.h"
#include "level/Key.h"
#include "level/PowerUp.h"
#include "level/Trap.h"
#include "level/WeaponObstacle.h"
#include "support/CrowdFixture.h"

namespace {

// The foe starts 20 away, so no contact happens until a test brings one about. The level has to be
// started and stepped before the live hero and foe are looked up, and the pointers to them are
// plain ones: after a death that removes the component or the object they must not be used.
class PlayerContactsTest : public testing_support::CrowdFixture {
 protected:
  void SetUp() override {
    AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0}, CharacterState::Move);
    AddEnemy("foe", {0, 0, 20});
    StartLevel();
    Step();
    hero = LivePlayer("hero");
    foe = LiveEnemy("foe");
    Player::OnDie().Add(this, [this](Player* player) { deaths.push_back(player); });
  }
  void TearDown() override {
    // OnDie is reached through the class and not through one player, so a handler left on it would
    // still point at this fixture after the test.
    Player::OnDie().Remove(this);
    CrowdFixture::TearDown();
  }
  int Count(const char* type) {
    int n = 0;
    // Counts by type name over the hero's whole hierarchy, because the ragdoll parts sit on the
    // bones below the hero and not on its root.
    for (const auto& component : hero->GetGameObject().GetComponentsInChildren<engine::Component>(true)) {
      if (component->TypeName() == type) ++n;
    }
    return n;
  }
  /// A weapon pick-up with the parts TakeWeapon touches.
  WeaponObstacle* MakeWeapon() {
    engine::GameObject* root = Create("weapon");
    auto* weapon = root->AddComponent<WeaponObstacle>();
    engine::GameObject* sword = Create("sword", &root->GetTransform());
    // The sword is a child with its own body, so it can be handled apart from the pick-up's root
    // and collider.
    weapon->Sword = sword->AddComponent<engine::Rigidbody>();
    weapon->RootSword = &sword->GetTransform();
    weapon->collider = root->AddComponent<engine::BoxCollider>();
    return weapon;
  }
  std::string Playing() {
    // The step gives the animator the chance to act on what the test has just done before its
    // state is read.
    Step();
    return hero->characterAnimator->CurrentStateName();
  }
  Player* hero = nullptr;
  Enemy* foe = nullptr;
  std::vector<Player*> deaths;
};

TEST_F(PlayerContactsTest, OneObjectRaisesItsContactsInTheFixedOrder) {
  std::vector<std::string> order;
  PlayerCollider& router = *hero->playerCollider;
  // These handlers join the ones the hero already has on the router, so its own reactions run
  // during the test as well.
  router.OnCollideEnemy.Add(this, [&](TeamOpponent*) { order.push_back("enemy"); });
  router.OnCollideWeapon.Add(this, [&](IWeaponPickup*) { order.push_back("weapon"); });
  router.OnCollideTrap.Add(this, [&] { order.push_back("trap"); });
  router.OnCollideKey.Add(this, [&](IKeyPickup*) { order.push_back("key"); });
  router.OnCollidePowerUp.Add(this, [&](IPowerUpPickup*) { order.push_back("powerUp"); });
  router.OnCollideBullet.Add(this, [&](engine::GameObject*) { order.push_back("bullet"); });
  // Added against the router's order, after the enemy that is already there.
  engine::GameObject& object = foe->GetGameObject();
  object.AddComponent<Bullet>();
  object.AddComponent<PowerUp>();
  // A key that cannot be taken yet raises no callback, which would leave a gap in the expected
  // order.
  object.AddComponent<Key>()->canTake = true;
  object.AddComponent<Trap>()->trapType = TrapType::common;
  auto* weapon = object.AddComponent<WeaponObstacle>();
  engine::GameObject* sword = Create("sword");
  // The hero takes the weapon on contact, so the sword parts have to be set here even though only
  // the order is being checked.
  weapon->Sword = sword->AddComponent<engine::Rigidbody>();
  weapon->RootSword = &sword->GetTransform();
  // The foe hangs two levels below the root that places it. Moving that root from z = 20 to 0.5
  // brings the enemy and everything just added to it onto the hero at once.
  foe->GetTransform().Parent()->Parent()->SetPosition({0, 0, 0.5f});
  Step(3);
  // Comparing the whole list also catches a callback raised twice during the three steps. The trap
  // kills the hero, yet the key, power-up and bullet after it are still expected.
  EXPECT_EQ(order, (std::vector<std::string>{"enemy", "weapon", "trap", "key", "powerUp", "bullet"}));
}

TEST_F(PlayerContactsTest, ThirdWeaponIsIgnored) {
  for (int i = 0; i < 3; ++i) {
    WeaponObstacle* weapon = MakeWeapon();
    // The haptics count is shared and keeps running, so it is read before the contact and only the
    // difference is checked.
    const int haptics = engine::Haptics::Count(engine::ImpactKind::Rigid);
    hero->playerCollider->OnCollideWeapon.Invoke(weapon);
    const bool taken = i < 2;
    EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Rigid), haptics + (taken ? 1 : 0)) << i;
    // A weapon that was taken has its collider switched off; the refused third one keeps it on.
    EXPECT_EQ(weapon->collider->Enabled(), !taken) << i;
    Step();
  }
  EXPECT_TRUE(hero->characterPower->hasFirstWeapon);
  EXPECT_TRUE(hero->characterPower->hasSecondWeapon);
  // The base damage of 3 plus 2 for each of the two weapons taken makes 7; a third would have made
  // it 9.
  EXPECT_EQ(hero->characterPower->damage, 3 + 2 + 2);
  EXPECT_EQ(Playing(), "Run2");
}

TEST_F(PlayerContactsTest, BlowsOnEnemies) {
  struct Case {
    bool enemyHasTarget;
    int damage;
    int healthAfter;
    bool alive;
  } cases[] = {{false, 0, 0, false}, {true, 3, 7, true}};
  // An enemy without a target falls to a blow even at damage 0, and its health goes straight from
  // 10 to 0. One that has a target loses just the damage: 10 - 3 = 7.
  for (const Case& c : cases) {
    // Health and the alive flag are both set again because the first case leaves the foe dead.
    foe->characterHealth->currentHealth = 10;
    foe->characterHealth->isAlive = true;
    foe->playerTarget = c.enemyHasTarget ? hero : nullptr;
    hero->characterPower->damage = c.damage;
    hero->enemy = foe;
    hero->HitEnemy();
    EXPECT_EQ(foe->characterHealth->currentHealth, c.healthAfter);
    EXPECT_EQ(foe->characterHealth->isAlive, c.alive);
  }
}

TEST_F(PlayerContactsTest, VoltageDeathShowsTheSkeletonThenFalls) {
  engine::GameObject* skeleton = Create("skeleton");
  hero->skeletonVoltage = skeleton;
  skeleton->SetActive(false);
  // The hero's object is destroyed at the end of this test, so its life is followed through a Ref
  // and not through the plain pointer.
  engine::Ref<engine::GameObject> heroObject = &hero->GetGameObject();
  hero->playerCollider->OnCollideVoltageTrap.Invoke();
  EXPECT_EQ(deaths, (std::vector<Player*>{hero}));  // told at the contact
  EXPECT_TRUE(skeleton->ActiveSelf());
  // No ragdoll yet at the contact: the joints come only when the skeleton is hidden again.
  EXPECT_EQ(Count("CharacterJoint"), 0);
  StepSeconds(2.05);
  EXPECT_FALSE(skeleton->ActiveSelf());
  EXPECT_EQ(Count("CharacterJoint"), 14);
  // The object must still be there 5.85 seconds after the contact and gone at 6.15, which places
  // its removal around six seconds.
  StepSeconds(3.8);
  EXPECT_TRUE(heroObject);
  StepSeconds(0.3);
  EXPECT_FALSE(heroObject);
}

TEST_F(PlayerContactsTest, CageKeepsTheCharacterAndReportsOnce) {
  engine::LogCapture log;
  engine::Ref<engine::GameObject> heroObject = &hero->GetGameObject();
  hero->playerCollider->OnCollideCage.Invoke();
  // The second contact must change nothing: one death told and one log line, not two.
  hero->playerCollider->OnCollideCage.Invoke();
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_EQ(log.Count("DIE"), 1);
  // Seven seconds is longer than a voltage death leaves its object standing, so the caged one is
  // shown to stay for good reason and not for lack of time.
  StepSeconds(7);
  EXPECT_TRUE(heroObject);
  // The Player component is gone by now and hero with it, which is why the remaining checks go
  // through heroObject.
  EXPECT_EQ(heroObject->GetComponent<Player>(), nullptr);
  EXPECT_EQ(heroObject->GetComponent<engine::Animator>()->CurrentStateName(), "Rejected");
  EXPECT_EQ(LiveCrew()->currentPlayers.size(), 0u);
}

TEST_F(PlayerContactsTest, ImmediateDeathBuildsTheRagdoll) {
  // The character may own bodies before it dies, so the ragdoll's are counted as an increase.
  const int rigidbodiesBefore = Count("Rigidbody");
  hero->playerCollider->OnCollideTrap.Invoke();
  // Fifteen boxes and fourteen joints fit together: the hips are the root of the ragdoll and hang
  // from nothing, while the other fourteen parts have one joint each.
  EXPECT_EQ(Count("BoxCollider"), 15);
  EXPECT_EQ(Count("CharacterJoint"), 14);
  EXPECT_EQ(Count("Rigidbody"), rigidbodiesBefore + 15);  // hips, plus one with each joint
  EXPECT_TRUE(hero->hipsJ->GetComponent<engine::BoxCollider>() != nullptr);
  EXPECT_EQ(hero->hipsJ->GetComponent<engine::BoxCollider>()->Size(), (engine::Vec3{0.2f, 0.2f, 0.2f}));
  // Both the hero's own collider and the router component are switched off.
  EXPECT_FALSE(hero->playerColl->Enabled());
  EXPECT_FALSE(hero->playerCollider->Enabled());
  EXPECT_EQ(deaths.size(), 1u);
  // Invoking the callback by hand gets past the disabled router, so it is the death handling
  // itself that has to ignore the second call.
  hero->playerCollider->OnCollideTrap.Invoke();  // a dead character is not killed again
  EXPECT_EQ(deaths.size(), 1u);
  Step(30);  // the ragdoll falls without trouble
}

TEST_F(PlayerContactsTest, APowerUpTakesItselfApartAndChangesNothingOnTheMember) {
  auto* sparkle = hero->GetGameObject().AddComponent<EffectController>();
  // The effect is a template named Sparkle, so finding an object of that name in the world later
  // shows that the pick-up played it.
  sparkle->effect = engine::Prefab::FromObject(World().CreateTemplateObject("Sparkle"));
  sparkle->spawnTransform = &hero->GetTransform();
  hero->pickUpEffect = sparkle;
  engine::GameObject* card = Create("PowerUp");
  // Half a unit above the hero's origin, the centre of a zone two units wide on each axis, which
  // therefore surrounds that origin.
  card->GetTransform().SetPosition(hero->GetTransform().Position() + engine::Vec3{0, 0.5f, 0});
  auto* power = card->AddComponent<PowerUp>();
  auto* zone = card->AddComponent<engine::BoxCollider>();
  zone->SetTrigger(true);
  zone->SetSize({2, 2, 2});
  power->collider = zone;
  power->powerUpAnimator = card->AddComponent<engine::Animator>();
  engine::GameObject* upCard = Create("UpCard", &card->GetTransform());
  engine::GameObject* light = Create("PointLight", &card->GetTransform());
  power->upCard = upCard;
  power->pointLight = light;
  // These three are expected to be destroyed, so they are held as Refs. The zone is only switched
  // off and can still be asked through its plain pointer.
  const engine::Ref<engine::Animator> animator = power->powerUpAnimator;
  const engine::Ref<engine::GameObject> upCardRef = upCard, lightRef = light;
  const int haptics = engine::Haptics::Count(engine::ImpactKind::Rigid);
  const int health = hero->characterHealth->currentHealth;
  const int damage = hero->characterPower->damage;
  const float speed = hero->speedMove;
  Step(5);
  // One buzz over five steps: the pick-up is taken once, although the card stays where it is.
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Rigid), haptics + 1);
  EXPECT_NE(World().Find("Sparkle"), nullptr);
  EXPECT_FALSE(upCardRef);
  EXPECT_FALSE(lightRef);
  EXPECT_FALSE(animator);
  EXPECT_FALSE(zone->Enabled());
  EXPECT_EQ(card->GetComponent<PowerUp>(), power);  // the rest of the pick-up stays
  EXPECT_EQ(hero->characterHealth->currentHealth, health);
  EXPECT_EQ(hero->characterPower->damage, damage);
  EXPECT_EQ(hero->speedMove, speed);
  EXPECT_TRUE(deaths.empty());
}

TEST_F(PlayerContactsTest, AnEnemyReportsTheCharacterLeavingIt) {
  std::vector<TeamOpponent*> left;
  hero->playerCollider->OnEnemyExit.Add(this, [&](TeamOpponent* enemy) { left.push_back(enemy); });
  engine::Transform* root = foe->GetTransform().Parent()->Parent();
  root->SetPosition({0, 0, 0.5f});
  Step(3);
  // Standing in contact must not count as leaving; only the move out to z = 40 may report the foe,
  // and just once.
  EXPECT_TRUE(left.empty());
  root->SetPosition({0, 0, 40});
  Step(3);
  EXPECT_EQ(left, std::vector<TeamOpponent*>{foe});
}

/// One touchable component and the router callbacks touching it must raise.
struct TouchCase {
  const char* name;
  // A plain function pointer, which the capture-free lambdas in the list below convert to.
  void (*make)(engine::GameObject& object);
  // The exact callbacks in order; empty for an object that must raise nothing.
  std::vector<std::string> raised;
};

// GoogleTest finds this through the parameter's namespace and prints the name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TouchCase& touch, std::ostream* os) { *os << touch.name; }

class PlayerTouchTest : public PlayerContactsTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(PlayerTouchTest, RaisesOnlyTheCallbackOfWhatWasTouched) {
  std::vector<std::string> raised;
  PlayerCollider& router = *hero->playerCollider;
  router.OnCollideEnemy.Add(this, [&](TeamOpponent*) { raised.push_back("enemy"); });
  router.OnCollideWeapon.Add(this, [&](IWeaponPickup*) { raised.push_back("weapon"); });
  router.OnCollideTrap.Add(this, [&] { raised.push_back("trap"); });
  router.OnCollideVoltageTrap.Add(this, [&] { raised.push_back("voltage"); });
  router.OnCollideCage.Add(this, [&] { raised.push_back("cage"); });
  router.OnCollideKey.Add(this, [&](IKeyPickup*) { raised.push_back("key"); });
  router.OnCollidePowerUp.Add(this, [&](IPowerUpPickup*) { raised.push_back("powerUp"); });
  // Stays null unless the bullet callback runs, the only one here that hands over the object
  // touched.
  engine::GameObject* touched = nullptr;
  router.OnCollideBullet.Add(this, [&](engine::GameObject* bullet) {
    raised.push_back("bullet");
    touched = bullet;
  });
  engine::GameObject* object = Create("touchable");
  object->GetTransform().SetPosition(hero->GetTransform().Position() + engine::Vec3{0, 0.5f, 0});
  auto* zone = object->AddComponent<engine::BoxCollider>();
  zone->SetTrigger(true);
  GetParam().make(*object);
  Step(3);
  // An exact match shows both that the right callback came once in three steps and that none of
  // the others came with it.
  EXPECT_EQ(raised, GetParam().raised);
  if (touched) {
    EXPECT_EQ(touched, object);
  }
}

// The trap's type selects the callback: common raises the trap one, while voltage and cage have
// their own.
void MakeTrap(engine::GameObject& object, TrapType type) { object.AddComponent<Trap>()->trapType = type; }

void MakeKey(engine::GameObject& object, bool canTake) { object.AddComponent<Key>()->canTake = canTake; }

// The names become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Touchables, PlayerTouchTest,
    testing::Values(TouchCase{"SpikeTrap", [](engine::GameObject& o) { MakeTrap(o, TrapType::common); }, {"trap"}},
                    TouchCase{
                        "VoltageTrap", [](engine::GameObject& o) { MakeTrap(o, TrapType::voltage); }, {"voltage"}},
                    TouchCase{"Cage", [](engine::GameObject& o) { MakeTrap(o, TrapType::cage); }, {"cage"}},
                    TouchCase{"Key", [](engine::GameObject& o) { MakeKey(o, true); }, {"key"}},
                    TouchCase{"KeyNotYetTakable", [](engine::GameObject& o) { MakeKey(o, false); }, {}},
                    TouchCase{"PowerUp", [](engine::GameObject& o) { o.AddComponent<PowerUp>(); }, {"powerUp"}},
                    TouchCase{"Bullet", [](engine::GameObject& o) { o.AddComponent<Bullet>(); }, {"bullet"}},
                    TouchCase{"Weapon",
                              [](engine::GameObject& o) {
                                auto* weapon = o.AddComponent<WeaponObstacle>();
                                // One object serves as pick-up and sword alike, which is enough
                                // for the hero to take it without a child.
                                weapon->Sword = o.AddComponent<engine::Rigidbody>();
                                weapon->RootSword = &o.GetTransform();
                              },
                              {"weapon"}},
                    TouchCase{"Wall", [](engine::GameObject&) {}, {}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

}  // namespace
