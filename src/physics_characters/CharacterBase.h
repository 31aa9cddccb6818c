#pragma once
#include "character/CharacterType.h"
#include "character/MoveTargetInfo.h"
#include "crowd/BaseInputBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "physics_characters/APRController.h"
#include "physics_characters/CharacterCollisionController.h"
#include "physics_characters/CharacterTeam.h"
#include "physics_characters/HealthComponent.h"
#include "physics_characters/MeshInfo.h"
#include "physics_characters/WeaponController.h"

/// Spine of a physics character: wires its ragdoll controller, collision
/// controller, input, health and weapons together and announces team and
/// state changes, death and finishing. The engine does not bring it up: its
/// owner calls Initialize once, and Dispose or FinishCharacter when it retires.
class CharacterBase : public engine::Behaviour {
 public:
  engine::Event<::CharacterTeam, ::CharacterTeam, CharacterBase*> OnCharacterTeamChanged;
  engine::Event<CharacterBase*> OnCharacterKilled;
  engine::Event<CharacterBase*> OnCharacterFinished;
  engine::Event<CharacterState> OnCharacterStateChanged;
  ::CharacterTeam _startCharacterTeam = ::CharacterTeam::None;
  engine::Ref<APRController> _aprController;
  engine::Ref<CharacterCollisionController> _characterCollision;
  engine::Ref<BaseInputBehaviour> _inputBehaviour;
  engine::Ref<::HealthComponent> _healthComponent;
  engine::Ref<WeaponController> _weaponController;
  ::MoveTargetInfo _moveTargetInfo;
  /// Deactivated to hide the character.
  engine::Ref<engine::GameObject> _hideRootTarget;
  ::CharacterTeam _characterTeam = ::CharacterTeam::None;
  CharacterState _currentCharacterState = CharacterState::None;

  APRController* AprController() const { return _aprController.Get(); }
  BaseInputBehaviour* InputBehaviour() const { return _inputBehaviour.Get(); }
  ::HealthComponent* HealthComponent() const { return _healthComponent.Get(); }
  CharacterCollisionController* CharacterCollision() const { return _characterCollision.Get(); }
  ::MoveTargetInfo& MoveTargetInfo() { return _moveTargetInfo; }
  /// Health strictly above zero.
  bool IsAlive() const;

  ::CharacterTeam CharacterTeam() const { return _characterTeam; }
  /// Announces every write, also of the same team.
  void SetCharacterTeam(::CharacterTeam team);
  CharacterState CurrentCharacterState() const { return _currentCharacterState; }
  /// Announces only a change.
  void SetCurrentCharacterState(CharacterState state);

  virtual void Initialize();
  virtual void Dispose();
  /// Hides the weapons, disposes, hides the character and announces it.
  void FinishCharacter();

  void ApplyNewMesh(MeshInfo info) { (void)info; }
  void Attack() {}
  /// Fills empty references with the components on the same object, so
  /// character data may leave them out.
  virtual void OnValidate();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  virtual void KillCurrentCharacter() {}
  void LocateToGround(engine::Transform& ground) { (void)ground; }

 private:
  void InputBehaviourOnOnThrowObstacleEvent();
  void HealthComponentOnOnHealthChanged(float health) { (void)health; }

  // The throw handler goes with Dispose, the health handler with this character.
  engine::Subscription _throwObstacleSubscription;
  engine::Subscription _healthSubscription;
};
