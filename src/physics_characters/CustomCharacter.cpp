/*
 * Adds a move controller to the base character's bring-up and teardown, each time after the base
 * steps have run.
 */
#include "physics_characters/CustomCharacter.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CustomCharacter, CustomCharacter);

void CustomCharacter::Fields(engine::FieldVisitor& f) {
  CharacterBase::Fields(f);
  f("_moveController", _moveController);
}

void CustomCharacter::Initialize() {
  CharacterBase::Initialize();
  // Stays empty for any other kind of input; the crowd then skips resetting the steering direction
  // when the character leaves.
  _customInputHandler = _inputBehaviour.As<::CustomInputHandler>();
  if (_moveController) _moveController->Initialize();
}

void CustomCharacter::Dispose() {
  CharacterBase::Dispose();
  if (_moveController) _moveController->Dispose();
}

void CustomCharacter::OnValidate() {
  CharacterBase::OnValidate();
  if (!_moveController) _moveController = GetComponent<::MoveController>();
}
