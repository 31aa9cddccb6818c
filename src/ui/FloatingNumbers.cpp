/*
 * Listens for passed gates and collected money while enabled, and turns each nonzero change into a
 * new copy of the number prefab, which then runs by itself.
 */
#include "ui/FloatingNumbers.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "level/Gate.h"
#include "level/Money.h"
#include "ui/FloatingNumber.h"

THRONG_COMPONENT(FloatingNumbers, FloatingNumbers);

void FloatingNumbers::OnEnable() {
  WhileEnabled(Gate::OnPassed().Subscribe(this, &FloatingNumbers::GatePassed));
  WhileEnabled(Money::OnCollectedAt().Subscribe(this, &FloatingNumbers::CashCollected));
}

void FloatingNumbers::GatePassed(Gate* gate, int change) {
  // A gate can also shrink the crowd, so the change keeps its sign; zero shows nothing.
  if (gate && change != 0) Float(gate->GetTransform().Position() + engine::kUp * overGate, change);
}

void FloatingNumbers::CashCollected(const engine::Vec3& where, int value) {
  if (value != 0) Float(where + engine::kUp * overPickUp, value);
}

void FloatingNumbers::Float(const engine::Vec3& point, int change) {
  engine::GameObject* original = number.Get();
  if (!original) return;
  engine::GameObject* made = engine::Instantiate(*original, &GetTransform());
  if (auto* floating = made->GetComponent<FloatingNumber>()) {
    // The sign picks the colour too: -3 is shown as shrinking.
    floating->Show(point, FloatingNumber::Caption(change), change > 0);
  }
}
