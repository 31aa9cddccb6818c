#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// Keeps its sleepers inactive until the first character walks into its
/// trigger, then wakes them: an arena far ahead of the crowd costs no physics
/// or animation while nobody can see it.
class WakeOnApproach : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> sleepers;

  void Fields(engine::FieldVisitor& f) override { f("sleepers", sleepers); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
