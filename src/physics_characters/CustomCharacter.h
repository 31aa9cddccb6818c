#pragma once
#include "physics_characters/CharacterBase.h"
#include "physics_characters/CustomInputHandler.h"
#include "physics_characters/MoveController.h"

/// A physics character steered by its move controller instead of a finger.
class CustomCharacter : public CharacterBase {
 public:
  engine::Ref<::MoveController> _moveController;
  /// The input behaviour, when it is a custom one; filled by Initialize.
  engine::Ref<::CustomInputHandler> _customInputHandler;

  ::CustomInputHandler* CustomInputHandler() const { return _customInputHandler.Get(); }
  ::MoveController* MoveController() const { return _moveController.Get(); }

  void Initialize() override;
  void Dispose() override;
  void OnValidate() override;

  void Fields(engine::FieldVisitor& f) override;
};
