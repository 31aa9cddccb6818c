#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/scene/Prefab.h"

/// The level templates of the game scene, in level order.
class LevelContainer : public engine::Behaviour {
 public:
  std::vector<engine::Prefab> Levels;

  void Fields(engine::FieldVisitor& f) override { f("Levels", Levels); }
};
