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
  if (!_crew || !_currentCharacter) return;
  // Until a member is acquired nothing moves, and once one is the rest of the
  // walk would raise nothing: the viewer is read once and the walk ends there.
  // By index, since a listener may change the list.
  const Sight sight{_currentCharacter->Position(), _currentCharacter->Forward()};
  // A watcher far from the whole team need not look at each member.
  if (!(_crew->TeamDistanceFrom(sight.apex) < _distanceToAttack)) return;
  const std::vector<engine::Ref<Player>>& members = _crew->currentPlayers;
  for (size_t i = 0; i < members.size(); ++i) {
    if (CheckCharacter(members[i].Get(), sight)) return;
  }
}

bool AutoDamageController::CheckCharacter(Player* character) {
  if (!_currentCharacter) return false;
  return CheckCharacter(character, {_currentCharacter->Position(), _currentCharacter->Forward()});
}

bool AutoDamageController::CheckCharacter(Player* character, const Sight& sight) {
  if (!character || !character->characterHealth || !character->characterHealth->isAlive) return false;
  const engine::Vec3 toMember = character->GetTransform().Position() - sight.apex;
  // The distance first: most members are out of reach, and the angle costs more.
  if (!(engine::Magnitude(toMember) < _distanceToAttack)) return false;
  if (!(engine::Angle(sight.forward, toMember) < _fovAngle * 0.5f)) return false;
  if (_isFoundTarget) return true;
  _isFoundTarget = true;
  Targeting(character);
  OnRun.Invoke(character);
  OnSwitchTargeting.Invoke(true);
  return true;
}

void AutoDamageController::Targeting(Player* character) { _targetCharacter = character; }
