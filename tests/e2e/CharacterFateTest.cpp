// What becomes of a crowd character in the real game scene: how it dies, what
// happens to the money it carries, and how it leaves a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "e2e/GameSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "level/Money.h"

namespace {

using Tallow::Game::EGameState;

class CharacterFateTest : public testing_support::GameSceneFixture {
 protected:
  /// Level 1 in play, the finger lifted so the crowd stands; the front member of the team.
  engine::Ref<Player> StartPlaying() {
    StartAtLevel(1);
    EXPECT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
    engine::Input::System().SetPointerDown(false);
    Step();
    return TheCrew()->currentPlayers.front();
  }
};

TEST_F(CharacterFateTest, ACharacterDiesOnceWhateverHitsItAfterwards) {
  // The caged character loses its Player component, so hits go through what stays: collider and health.
  using Hit = std::function<void(PlayerCollider&, CharacterHealth&, Player*)>;
  const Hit voltage = [](PlayerCollider& c, CharacterHealth&, Player*) { c.OnCollideVoltageTrap.Invoke(); };
  const Hit spikes = [](PlayerCollider& c, CharacterHealth&, Player*) { c.OnCollideTrap.Invoke(); };
  const Hit cage = [](PlayerCollider& c, CharacterHealth&, Player*) { c.OnCollideCage.Invoke(); };
  const Hit bullet = [](PlayerCollider& c, CharacterHealth&, Player*) {
    c.OnCollideBullet.Invoke(engine::CreateGameObject("Shot"));
  };
  const Hit blow = [](PlayerCollider&, CharacterHealth& h, Player*) { h.TakeDamage(1000); };
  const Hit mine = [](PlayerCollider&, CharacterHealth&, Player* p) {  // what a mine does to whoever steps on it
    if (p) p->Die(true);
  };
  const struct {
    const char* name;
    Hit first, second;
    int heavyHaptics;  // a death shakes once; a cage not at all
  } cases[] = {
      {"bullet during the voltage death", voltage, bullet, 1},
      {"mine during the voltage death", voltage, mine, 1},
      {"enemy blow during the voltage death", voltage, blow, 1},
      {"bullet after the spikes", spikes, bullet, 1},
      {"mine after an enemy's blow", blow, mine, 1},
      {"bullet in the cage", cage, bullet, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Ref<Player> member = StartPlaying();
    ASSERT_TRUE(member);
    const engine::Ref<PlayerCollider> collider = member->playerCollider;
    const engine::Ref<CharacterHealth> health = member->characterHealth;
    const engine::Ref<engine::GameObject> hips = member->hipsJ;
    ASSERT_TRUE(collider && health && hips);
    int deaths = 0;
    Player::OnDie().Add(this, [&](Player* dead) { deaths += dead == member.Get(); });
    engine::Haptics::ResetCounts();
    c.first(*collider, *health, member.Get());
    Step(30);
    c.second(*collider, *health, member.Get());
    Step(200);  // past the voltage show, when its ragdoll is built
    Player::OnDie().Remove(this);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Heavy), c.heavyHaptics);
    EXPECT_LE(hips->GetComponents<engine::BoxCollider>().size(), 1u) << "one ragdoll";
  }
}

}  // namespace

TEST_F(CharacterFateTest, AFighterWhoseEnemyVanishesGoesBackToTheCrowd) {
  engine::Ref<Player> fighter;
  for (int level = 1; level <= 12 && !fighter; ++level) {
    StartAtLevel(level);
    PlayUntil([&] {
      if (Data() && Data()->_gameStage != GameStage::stage1) return true;
      for (const auto& member : TheCrew()->currentPlayers) {
        if (member && member->_characterState == CharacterState::Attack && member->enemy) fighter = member;
      }
      return static_cast<bool>(fighter);
    });
  }
  ASSERT_TRUE(fighter) << "no level has a first-stage fight";
  // Something else takes the enemy away (a trap, a fall, the level itself) before it dies.
  engine::Transform* mover = fighter->enemy->GetTransform().Parent();
  ASSERT_TRUE(mover && mover->Parent());
  engine::Destroy(&mover->Parent()->GetGameObject());  // the enemy's own root, as its death removes it
  Step(3);
  ASSERT_TRUE(fighter);
  EXPECT_NE(fighter->_characterState, CharacterState::Attack);
  EXPECT_FALSE(fighter->targetMove);
}

TEST_F(CharacterFateTest, MoneyOnItsWayToACarrierCountsWhenTheCarrierLeaves) {
  struct Coin {
    engine::Ref<Money> money;
    int value;
    double touchedAt;
  };
  std::vector<Coin> touched;
  const auto track = [&] {
    for (Money* money : World().FindObjectsOfType<Money>()) {
      const bool known =
          std::any_of(touched.begin(), touched.end(), [&](const Coin& c) { return c.money.Get() == money; });
      if (money->targetTransform && !known) touched.push_back({money, money->costPerCash, World().Clock().time});
    }
  };
  StartAtLevel(1);
  engine::Ref<engine::GameObject> carrier;
  ASSERT_TRUE(PlayUntil([&] {
    track();
    for (const Coin& c : touched) {
      // Past its first hop, the coin flies onto its carrier; the carrier now reaches the finish.
      if (c.money && c.money->costPerCash > 0 && World().Clock().time - c.touchedAt > 0.4) {
        carrier = &c.money->targetTransform->GetGameObject();
        return true;
      }
    }
    return false;
  }));
  engine::Destroy(carrier.Get());  // what the finish does to whoever enters it
  WaitUntil(
      [&] {
        track();
        return false;
      },
      1.5);
  int counted = 0;
  for (const Coin& c : touched) counted += c.money ? 0 : c.value;
  EXPECT_GT(counted, 0);
  EXPECT_EQ(Data()->currentMoney, counted);
}
