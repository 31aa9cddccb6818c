/*
 * Gives derived characters overridable actions that do nothing by default, plus an effect
 * controller reference exposed through the field visitor.
 */
#pragma once
#include "character/EffectController.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// The empty character base.
class Character : public engine::Behaviour {
 public:
  engine::Ref<EffectController> effectController;

  virtual void Move() {}
  virtual void Attack() {}
  virtual void Idle() {}

  void Fields(engine::FieldVisitor& f) override { f("effectController", effectController); }
};
