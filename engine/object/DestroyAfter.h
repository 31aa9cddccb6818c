#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

namespace engine {

/// Removes its object a number of seconds of game time after it starts (spawned effects).
class DestroyAfter : public Behaviour {
 public:
  float seconds = 2;

  void Fields(FieldVisitor& f) override { f("seconds", seconds); }

 protected:
  void Awake() override;
};

}  // namespace engine
