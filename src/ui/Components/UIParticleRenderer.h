#pragma once
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Billboard.h"
#include "engine/ui/Graphic.h"

namespace Tallow::UI::Components {

/// Draws a particle system on a canvas, each particle a coin: a disc with a
/// darker rim. The system's object sits in the canvas tree, so its world
/// space is screen pixels and its local units are canvas units.
class UIParticleRenderer : public engine::Graphic {
 public:
  UIParticleRenderer() { SetRaycastTarget(false); }

  void Populate(const engine::UiSpace& space, float alpha, engine::ScreenGeometry& out) override;

  void Fields(engine::FieldVisitor& f) override {
    Graphic::Fields(f);
    f("system", system)("rimColor", rimColor)("rimWidth", rimWidth);
  }

  /// The system drawn; the one on this object when not set.
  engine::Ref<engine::ParticleSystem> system;
  engine::Color rimColor{0.78f, 0.47f, 0.05f, 1};
  /// Share of the radius taken by the rim.
  float rimWidth = 0.2f;

 private:
  std::vector<engine::Billboard> billboards_;
};

}  // namespace Tallow::UI::Components
