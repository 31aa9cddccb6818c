/*
 * Checks the small components a character is built from: health that ends in a death event, damage
 * that grows by weapon, a random choice of skin, and a component that logs. Fields are set
 * directly on fresh objects, except for the skin, whose lists are filled on a template so that
 * they are complete before the copy makes its choice.
 */
#include <gtest/gtest.h>

#include "character/CharacterHealth.h"
#include "character/CharacterPower.h"
#include "crowd/PlayerTest.h"
#include "crowd/RandomCharacterSkin.h"
#include "engine/platform/Log.h"
#include "support/WorldFixture.h"

namespace {

class CharacterComponentsTest : public testing_support::WorldFixture {};

TEST_F(CharacterComponentsTest, HealthRunsOutAtZero) {
  struct Case {
    int health, blow, after;
    bool alive;
  } cases[] = {{10, 3, 7, true}, {3, 3, 0, false}, {2, 5, 0, false}};
  // A blow larger than the health left stops at zero: 2 - 5 gives 0, not -3. Both fatal rows must
  // report one death, with the flag true.
  for (const Case& c : cases) {
    auto* health = Create()->AddComponent<CharacterHealth>();
    health->currentHealth = c.health;
    std::vector<bool> deaths;
    health->OnDie.Add(this, [&](bool immediately) { deaths.push_back(immediately); });
    health->TakeDamage(c.blow);
    EXPECT_EQ(health->currentHealth, c.after);
    EXPECT_EQ(health->isAlive, c.alive);
    EXPECT_EQ(deaths, c.alive ? std::vector<bool>{} : std::vector<bool>{true});
  }
}

TEST_F(CharacterComponentsTest, EachWeaponAddsItsDamage) {
  auto* power = Create()->AddComponent<CharacterPower>();
  power->damage = 1;
  power->damagePerWeapon = 2;
  power->AddDamage();
  power->AddDamage();
  // 1 + 2 + 2: the per-weapon amount is added on each call and does not compound.
  EXPECT_EQ(power->damage, 5);
}

TEST_F(CharacterComponentsTest, RandomSkinShowsOneOfEach) {
  engine::GameObject* templateRoot = World().CreateTemplateObject("character");
  auto* skin = templateRoot->AddComponent<RandomCharacterSkin>();
  // A single head leaves the choice no freedom, so it must be shown; the three backs below test
  // that exactly one is.
  skin->headSkin.emplace_back(World().CreateTemplateObject("head", &templateRoot->GetTransform()));
  for (int i = 0; i < 3; ++i)
    skin->backSkin.emplace_back(
        World().CreateTemplateObject("back" + std::to_string(i), &templateRoot->GetTransform()));
  engine::GameObject* live = World().Instantiate(*templateRoot);
  auto* chosen = live->GetComponent<RandomCharacterSkin>();
  EXPECT_TRUE(chosen->headSkin[0]->ActiveSelf());
  int shown = 0;
  for (int i = 0; i < 3; ++i) {
    if (chosen->backSkin[static_cast<size_t>(i)]->ActiveSelf()) {
      ++shown;
      // The stored id is the index of the back piece that is shown.
      EXPECT_EQ(chosen->skinId, i);
    }
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(CharacterComponentsTest, PlayerTestWritesOneWhenCreatedAndPlayed) {
  // Has to exist before the component is added, because the first of the two lines is written on
  // creation.
  engine::LogCapture log;
  auto* test = Create()->AddComponent<PlayerTest>();
  test->Play();
  EXPECT_EQ(log.Count("1"), 2);
}

}  // namespace
