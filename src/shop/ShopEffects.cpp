/*
 * Carries purchases into a running level. Awake installs three static functions in the world's
 * services, so they need no instance of this component when they run. Each asks Shop for the
 * bought effect at the time of the call and keeps no copy of its own.
 */
#include "shop/ShopEffects.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "crowd/RandomCharacterSkin.h"
#include "crowd/TeamUpgrades.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "game/MoneyUpgrade.h"
#include "shop/Shop.h"

THRONG_COMPONENT(ShopEffects, ShopEffects);

namespace {
// Extra members stand in line with the authored team, one spacing further out each, alternating sides.
constexpr float kSpacing = 0.8f;
}  // namespace

void ShopEffects::Awake() {
  engine::World& world = engine::World::Current();
  world.Service<TeamUpgrades>() = {&ShopEffects::AddStartMembers, &ShopEffects::Equip};
  world.Service<MoneyUpgrade>().rule = &ShopEffects::BankedMoney;
}

void ShopEffects::AddStartMembers(Crew& crew) {
  const int extra = Shop::Effect(UpgradeId::BiggerStart);
  engine::GameObject* original = crew.playerTemplate.Get();
  if (extra <= 0 || !original) return;
  const Player* authored = nullptr;
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest(), front = 0, height = 0;
  for (const auto& player : crew.players) {
    if (!player || player->_characterType != CharacterType::playerTeam) continue;
    const engine::Vec3 at = player->GetTransform().Position();
    // The row takes the foremost authored z, while height and `authored` come from the last team
    // member found.
    if (!authored || at.z > front) front = at.z;
    height = at.y;
    authored = player.Get();
    left = std::min(left, at.x);
    right = std::max(right, at.x);
  }
  if (!authored) return;
  // Even numbers go left and odd ones right: with the team between x = -1 and 1, four extras stand
  // at -1.8, 1.8, -2.6 and 2.6.
  for (int i = 0; i < extra; ++i) {
    engine::GameObject* spawned = engine::Instantiate(*original, &crew.GetTransform());
    const float step = kSpacing * static_cast<float>(i / 2 + 1);
    spawned->GetTransform().SetPosition({i % 2 == 0 ? left - step : right + step, height, front});
    Player* member = spawned->GetComponent<Player>();
    if (!member) continue;
    member->moveCrowd = authored->moveCrowd;
    crew.players.emplace_back(member);
  }
}

int ShopEffects::BankedMoney(int collected) {
  // Widened to 64 bits so the product cannot overflow before the cap below. The division drops
  // fractions: 33 raised by 10 percent banks 36.
  const int64_t raised = int64_t{collected} * (100 + Shop::Effect(UpgradeId::Income)) / 100;
  return static_cast<int>(std::min<int64_t>(raised, std::numeric_limits<int32_t>::max()));
}

void ShopEffects::Equip(Player& member) {
  // Health is added, not set, so a second call for the same member would add it again.
  if (member.characterHealth) member.characterHealth->currentHealth += Shop::Effect(UpgradeId::Sturdy);
  if (auto* skin = member.GetComponent<RandomCharacterSkin>()) {
    skin->WearHead(Shop::Picked(LookSlot::Head));
    skin->WearBack(Shop::Picked(LookSlot::Back));
  }
}
