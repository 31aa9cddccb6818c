#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Text.h"

/// Asks for 60 frames per second and shows the frame rate reached.
class FpsChecker : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> fpsTMP;

  void Fields(engine::FieldVisitor& f) override { f("fpsTMP", fpsTMP); }

 protected:
  void Awake() override;
  void Update() override;
};
