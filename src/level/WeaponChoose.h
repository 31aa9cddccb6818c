#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

class WeaponObstacle;

/// Shows one weapon pick-up of several, chosen at random.
class WeaponChoose : public engine::Behaviour {
 public:
  std::vector<engine::Ref<WeaponObstacle>> weaponObstacles;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
};
