#pragma once
#include <cstdint>
#include <vector>

#include "core/SingletonMine.h"
#include "crowd/TeamExtent.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/Fields.h"
#include "engine/scene/Prefab.h"
#include "game/ICrowdFraming.h"
#include "game/LevelTeamEvents.h"

class Player;
class TeamOpponent;
class CrowdTrigger;
class MobileInputHandler;

/// The player team manager: knows the team, keeps the recruiting radius in step
/// with it, reports its size and the loss of the level, holds the crowd back
/// while everyone fights, and pairs members with enemies in the second stage.
class Crew : public SingletonMine<Crew>, public LevelTeamEvents, public ICrowdFraming {
 public:
  static engine::Event<int>& OnUpdateCurrentPlayers() {
    return engine::WorldEvent<int>("Crew::OnUpdateCurrentPlayers");
  }
  static engine::Event<>& OnLose() { return engine::WorldEvent<>("Crew::OnLose"); }

  std::vector<engine::Ref<Player>> players;
  std::vector<engine::Ref<Player>> currentPlayers;
  std::vector<engine::Ref<TeamOpponent>> enemyOnSecondStage;
  float crowdMultiplayer = 0;
  engine::Ref<CrowdTrigger> crowdTrigger;
  engine::Ref<MobileInputHandler> _mobileInputHandler;
  float xPosition = 0;
  float zPosition = 0;
  engine::Prefab playerTemplate;

  void RemovePlayer(Player* player);
  void RemoveEnemy(TeamOpponent* enemy);
  void SetPlayersTargetPoint();
  void StartEnemiesTargetOnFight();
  void CrewPause();
  void ResetCrewPause();
  void SpawnOurCrew();
  /// Members made at a gate join at once: one count report, the anchor made heavier
  /// so the pack cannot hold it back, and a reach that keeps the grown crowd together.
  void JoinMembers(const std::vector<Player*>& joined);
  /// Members a gate takes away leave the team with one count report; the caller removes their objects.
  void LeaveMembers(const std::vector<Player*>& leaving);
  /// No current member is nearer to `point` than this (watchers skip the team with it).
  float TeamDistanceFrom(const engine::Vec3& point) { return teamExtent_.DistanceFrom(point, currentPlayers); }

  /// The living members; in the second stage those at the enemies left.
  void FramedPoints(std::vector<engine::Vec3>& out) override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Setup() override;
  void OnEnable() override;
  /// The starting team gets what the shop sold once every character of the level has woken.
  void Start() override;
  void Update() override;

 private:
  void AddedNewPlayer(Player* newPlayer);
  void OnCompleteFirstStage();
  void SetPlayersTargetOnFight();
  void SetPlayersOpponent();
  void SetEnemiesOpponent();
  void CheckForCrowdMove();
  bool IsFirstStage() const;
  void DeclareLoss();
  void ChangeAnchorMass(float kilograms);
  bool lost_ = false;
  float authoredAnchorMass_ = -1;
  float anchorMassAdded_ = 0;
  TeamExtent teamExtent_;
};
