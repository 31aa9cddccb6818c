/*
 * Wires up a physics character's parts, tears them down again, and turns team and state changes
 * into events. Initialize starts the parts, subscribes to input and health, and assigns the
 * starting team last, so team listeners run once the parts are up. FinishCharacter wraps Dispose
 * between hiding the weapons and raising the finish event. A missing part is skipped.
 */
#include "physics_characters/CharacterBase.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CharacterBase, CharacterBase);

namespace {
template <class T>
void TakeFromObject(engine::Ref<T>& reference, const engine::Component& owner) {
  // Only an empty reference is looked up, so one already set in the character data is kept.
  if (!reference) reference = owner.GetComponent<T>();
}
}  // namespace

void CharacterBase::Fields(engine::FieldVisitor& f) {
  f("_startCharacterTeam", _startCharacterTeam)("_aprController", _aprController);
  f("_characterCollision", _characterCollision)("_inputBehaviour", _inputBehaviour);
  f("_healthComponent", _healthComponent)("_weaponController", _weaponController);
  f("_moveTargetInfo", _moveTargetInfo)("_hideRootTarget", _hideRootTarget);
}

// A character without a health component counts as not alive.
bool CharacterBase::IsAlive() const { return _healthComponent && _healthComponent->CurrentHealth() > 0; }

void CharacterBase::SetCharacterTeam(::CharacterTeam team) {
  const ::CharacterTeam old = _characterTeam;
  _characterTeam = team;
  // The new team is stored before the event, so listeners that read the character see it; the old
  // one survives only as the first argument.
  OnCharacterTeamChanged.Invoke(old, team, this);
}

void CharacterBase::SetCurrentCharacterState(CharacterState state) {
  if (state == _currentCharacterState) return;
  _currentCharacterState = state;
  OnCharacterStateChanged.Invoke(state);
}

void CharacterBase::Initialize() {
  if (_aprController) {
    _aprController->SetCurrentInputHandler(_inputBehaviour.Get());
    _aprController->Initialize();
  }
  if (_inputBehaviour) {
    _throwObstacleSubscription =
        _inputBehaviour->OnThrowObstacleEvent.Subscribe(this, &CharacterBase::InputBehaviourOnOnThrowObstacleEvent);
  }
  if (_healthComponent) {
    // Subscribing comes after this call, so a health change announced during it does not reach the
    // handler below.
    _healthComponent->Initialize();
    _healthSubscription =
        _healthComponent->OnHealthChanged.Subscribe(this, &CharacterBase::HealthComponentOnOnHealthChanged);
  }
  SetCharacterTeam(_startCharacterTeam);
}

void CharacterBase::Dispose() {
  if (_healthComponent) _healthComponent->Dispose();
  if (_aprController) _aprController->Dispose();
  if (_weaponController) _weaponController->Dispose();
  if (_characterCollision) {
    _characterCollision->SetEnabled(false);
    _characterCollision->ThrowObstacle();
  }
  if (_inputBehaviour) _inputBehaviour->SetEnabled(false);
  _throwObstacleSubscription.Reset();
}

void CharacterBase::FinishCharacter() {
  if (_weaponController) _weaponController->HideWeapons();
  // Virtual, so a derived character's own teardown also completes before the root is hidden and
  // the event goes out.
  Dispose();
  if (_hideRootTarget) _hideRootTarget->SetActive(false);
  OnCharacterFinished.Invoke(this);
}

void CharacterBase::OnValidate() {
  TakeFromObject(_aprController, *this);
  TakeFromObject(_characterCollision, *this);
  TakeFromObject(_inputBehaviour, *this);
  TakeFromObject(_healthComponent, *this);
  TakeFromObject(_weaponController, *this);
}

void CharacterBase::InputBehaviourOnOnThrowObstacleEvent() {
  if (_characterCollision) _characterCollision->ThrowObstacle();
}
