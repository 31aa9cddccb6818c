#pragma once
#include <cstdint>
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"

/// Pulls the particles of a system onto a target so that each one arrives
/// exactly when its life runs out.
class ParticleAttractor : public engine::Behaviour {
 public:
  /// Most particles moved per system and frame.
  static constexpr int kBufferSize = 1000;

  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::ParticleSystem> system;
  int32_t count = 0;

  void Fields(engine::FieldVisitor& f) override { f("Target", Target)("system", system); }

 protected:
  void Start() override;
  void Update() override;

 private:
  /// One work buffer for every attractor, made when the first one needs it.
  static std::vector<engine::Particle>& Particles();
};
