#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// A character or enemy squeezed out of the level (through a wall, off the
/// ground's edge) dies once it has fallen below `minimumHeight`: otherwise the
/// team would chase it, or wait for it at the finish, for ever. The shipped
/// characters set it just below the floor, so the death is seen and heard at
/// the edge it fell from and the team counter drops at once.
class FallGuard : public engine::Behaviour {
 public:
  float minimumHeight = -10;

  void Fields(engine::FieldVisitor& f) override { f("minimumHeight", minimumHeight); }

 protected:
  void Update() override;
};
