#pragma once
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

/// Lists the particle systems that make up one effect.
class ParticleContainer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;

  const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return _particles; }
  /// Authoring helper: lists every particle system of this object and its active descendants.
  void Reset();

  void Fields(engine::FieldVisitor& f) override { f("_particles", _particles); }
};
