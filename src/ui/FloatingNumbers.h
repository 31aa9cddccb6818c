#pragma once
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/scene/Prefab.h"

class Gate;

/// Puts a floating "+N" / "−N" over every gate the crowd passes and every
/// money pick-up it collects, as children of its own object.
class FloatingNumbers : public engine::Behaviour {
 public:
  engine::Prefab number;
  /// Metres above a gate's foot and above a pick-up.
  float overGate = 3.0f;
  float overPickUp = 1.6f;

  void Fields(engine::FieldVisitor& f) override { f("number", number)("overGate", overGate)("overPickUp", overPickUp); }

 protected:
  void OnEnable() override;

 private:
  void GatePassed(Gate* gate, int change);
  void CashCollected(const engine::Vec3& where, int value);
  void Float(const engine::Vec3& point, int change);
};
