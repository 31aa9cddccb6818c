#include "enemies/AutoDamageController.h"

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(AutoDamageController, AutoDamageController);

void AutoDamageController::Awake() { _crew = engine::FindObjectOfType<Crew>(); }

const std::vector<engine::Ref<Player>>& AutoDamageController::_enemyTeam() const {
  static const std::vector<engine::Ref<Player>> kNobody;
  return _crew ? _crew->currentPlayers : kNobody;
}

void AutoDamageController::Initialize() { OnSwitchTargeting.Invoke(false); }

void AutoDamageController::Update() {
  if (_isFoundTarget) {
    if (CheckCharacter(_targetCharacter.Get())) return;
    _isFoundTarget = false;
    OnSwitchTargeting.Invoke(false);
    return;
  }
  if (!_crew) return;
  // The whole list is walked; members after a new target raise nothing. By
  // index, since a listener may change the list while it is walked.
  const std::vector<engine::Ref<Player>>& members = _crew->currentPlayers;
  for (size_t i = 0; i < members.size(); ++i) CheckCharacter(members[i].Get());
}

bool AutoDamageController::CheckCharacter(Player* character) {
  if (!character || !character->characterHealth || !character->characterHealth->isAlive || !_currentCharacter) {
    return false;
  }
  const engine::Vec3 apex = _currentCharacter->Position();
  const engine::Vec3 toMember = character->GetTransform().Position() - apex;
  const float distance = engine::Magnitude(toMember);
  const float angle = engine::Angle(_currentCharacter->Forward(), toMember);
  if (!(angle < _fovAngle * 0.5f && distance < _distanceToAttack)) return false;
  if (_isFoundTarget) return true;
  _isFoundTarget = true;
  Targeting(character);
  OnRun.Invoke(character);
  OnSwitchTargeting.Invoke(true);
  return true;
}

void AutoDamageController::Targeting(Player* character) { _targetCharacter = character; }
