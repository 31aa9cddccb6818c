#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"

/// A floor button: the first crowd character on it pushes it, once.
class PushButton : public engine::Behaviour {
 public:
  engine::Event<> OnPushedButton;
  std::vector<engine::Ref<engine::GameObject>> disabledObjects;
  bool isActive = true;

  void Fields(engine::FieldVisitor& f) override { f("disabledObjects", disabledObjects)("isActive", isActive); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
