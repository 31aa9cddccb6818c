#pragma once
#include "core/SingletonMine.h"
#include "engine/physics/Collider.h"

/// The first character to reach it sends the second-stage enemies at the team.
class LastFightTrigger : public SingletonMine<LastFightTrigger> {
 public:
  engine::Ref<engine::Collider> collider;

  void SetFightTriggerState(bool state);

  void Fields(engine::FieldVisitor& f) override { f("collider", collider); }

 protected:
  void Setup() override {}
  void OnTriggerEnter(engine::Collider& other) override;
};
