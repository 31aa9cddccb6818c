/*
 * On waking, hides the listed weapons and then activates one drawn at random.
 */
#include "level/WeaponChoose.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Random.h"
#include "level/WeaponObstacle.h"

THRONG_COMPONENT(WeaponChoose, WeaponChoose);

void WeaponChoose::Fields(engine::FieldVisitor& f) { f("weaponObstacles", weaponObstacles); }

void WeaponChoose::Awake() {
  // An empty list has no valid index to draw.
  if (weaponObstacles.empty()) return;
  for (const auto& weapon : weaponObstacles) {
    if (weapon) weapon->GetGameObject().SetActive(false);
  }
  const int chosen = engine::Random::Range(0, static_cast<int>(weaponObstacles.size()));
  // An unset entry can be drawn too, in which case no weapon is shown.
  if (const auto& weapon = weaponObstacles[static_cast<size_t>(chosen)]) weapon->GetGameObject().SetActive(true);
}
