#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// Health with a death notification (argument: the death is immediate).
class CharacterHealth : public engine::Behaviour {
 public:
  engine::Event<bool> OnDie;
  bool isAlive = true;
  int32_t currentHealth = 0;

  void TakeDamage(int damage);

  void Fields(engine::FieldVisitor& f) override { f("currentHealth", currentHealth); }

 protected:
  void Awake() override { isAlive = true; }
};
