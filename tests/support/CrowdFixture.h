#pragma once
// A small level built in code: ground, the player team manager with the crowd
// anchor under it, characters, enemies and whatever markers a test adds. It is
// built as a template and then instantiated, as a level is.
#include <string>

#include "crowd/Crew.h"
#include "crowd/CrowdMoveController.h"
#include "crowd/CrowdTrigger.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "game/GameData.h"
#include "support/WorldFixture.h"

namespace testing_support {

class CrowdFixture : public WorldFixture {
 protected:
  CrowdFixture();

  /// A character under the team manager, listed in its players; returns the template object.
  engine::GameObject* AddCharacter(const std::string& name, CharacterType type, const engine::Vec3& position,
                                   CharacterState state = CharacterState::Idle);
  /// An enemy (root / mover / body) in the level; second-stage enemies are listed in the manager.
  engine::GameObject* AddEnemy(const std::string& name, const engine::Vec3& position, bool secondStage = false,
                               int health = 10);
  /// A static box in the level.
  engine::GameObject* AddBox(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                             bool trigger = false);

  /// An empty object in the level (or under `parent`, a template object), for a test to furnish.
  engine::GameObject* AddObject(const std::string& name, const engine::Vec3& position = {0, 0, 0},
                                engine::GameObject* parent = nullptr);

  /// Instantiates the level; its components run their creation hooks.
  void StartLevel();

  /// Live objects and components, after StartLevel.
  engine::GameObject* Live(const std::string& path) const;
  Player* LivePlayer(const std::string& name) const;
  Enemy* LiveEnemy(const std::string& name) const;
  Crew* LiveCrew() const;
  MobileInputHandler* Drag() const;
  CrowdMoveController* Mover() const;

  /// The bus keys of the touch area.
  void PressAndDrag(const engine::Vec2& from);
  void Release();

  engine::GameObject* levelTemplate = nullptr;
  engine::GameObject* crewTemplate = nullptr;
  engine::GameObject* anchorTemplate = nullptr;
  engine::Ref<engine::GameObject> level;
  GameData* gameData = nullptr;
};

}  // namespace testing_support
