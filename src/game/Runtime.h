#pragma once
#include "core/SingletonMine.h"
#include "engine/core/Routine.h"
#include "engine/object/EventRegistry.h"
#include "game/CameraFollow.h"
#include "game/LevelContainer.h"

/// Chooses the level template from the stored level number, spawns it, points
/// the camera at the crowd, and ends every level by reloading the game scene.
/// The one place where level start, completion, failure and restart are reported.
class Runtime : public SingletonMine<Runtime> {
 public:
  static engine::Event<>& OnSpawnLevel() { return engine::WorldEvent<>("Runtime::OnSpawnLevel"); }
  /// Raised once the chosen level stands in the scene, before its first frame.
  static engine::Event<>& OnLevelSpawned() { return engine::WorldEvent<>("Runtime::OnLevelSpawned"); }

  engine::Ref<LevelContainer> levelContainer;
  float levelId = 0;
  engine::Ref<CameraFollow> camera;

  void SpawnLevel();
  void RestartScene();
  void OnStartLevel();
  void OnWinRestartScene();
  void OnLoseRestartScene();
  void OnPauseRestartScene();

  void Fields(engine::FieldVisitor& f) override { f("levelContainer", levelContainer)("camera", camera); }

 protected:
  void Setup() override {}
  void Start() override { SpawnLevel(); }

 private:
  /// The place in the level list of stored level number `level` (at most `count`).
  static float ListedIndex(int level, int count);
  /// Instantiates generated level `number`; a level that cannot be made is logged and a shipped one spawned.
  engine::GameObject* SpawnGenerated(int number);
  engine::Routine SpawnLevelWhenGone(engine::Ref<engine::GameObject> old);

  engine::Ref<engine::GameObject> instantiatedLevel;
  engine::RoutineHandle respawn_;
};
