#pragma once
#include <algorithm>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/scene/Prefab.h"

/// The level templates of the game scene, in level order. Past them, up to
/// `lastGeneratedLevel`, the levels are generated from pieces.
class LevelContainer : public engine::Behaviour {
 public:
  std::vector<engine::Prefab> Levels;
  int lastGeneratedLevel = 0;  // 0: no generated levels

  /// The levels in order: the templates, then the generated ones.
  int Count() const { return std::max(static_cast<int>(Levels.size()), lastGeneratedLevel); }

  void Fields(engine::FieldVisitor& f) override { f("Levels", Levels)("lastGeneratedLevel", lastGeneratedLevel); }
};
