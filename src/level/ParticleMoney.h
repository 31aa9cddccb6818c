#pragma once
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/RectTransform.h"

/// Shrinks a user-interface rectangle to nothing over one second when told to
/// (an interface or animation event calls SCALING).
class ParticleMoney : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Ref<engine::RectTransform> particles;
  std::vector<engine::Particle> particlese;

  void SCALING();

  bool HandleMessage(std::string_view method) override;
  void Fields(engine::FieldVisitor& f) override { f("particleSystem", particleSystem)("particles", particles); }

 private:
  engine::Routine Scaling();
};
