/*
 * Keeps raw pointers to the registered particle systems, steps them by the frame's scaled delta
 * time and gives the renderer one batch per active system that has particles. Systems register in
 * Awake and leave in OnDestroy.
 */
#include "engine/fx/ParticleSimulation.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
  world.GetSystem<RenderSystem>().AddBillboardSource(*this);
}

uint32_t ParticleSimulation::Add(ParticleSystem& system) {
  systems_.push_back(&system);
  return ++added_;
}

void ParticleSimulation::Remove(const ParticleSystem& system) {
  // Nulled, not erased: a removal during Animate's loop would otherwise shift the indices and skip
  // a system.
  std::replace(systems_.begin(), systems_.end(), const_cast<ParticleSystem*>(&system),
               static_cast<ParticleSystem*>(nullptr));
}

void ParticleSimulation::Animate() {
  const float deltaTime = world_.Clock().deltaTime;
  // Systems added during the loop wait for the next step; indexing survives the reallocation their
  // push_back may cause.
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) {
    if (ParticleSystem* system = systems_[i]; system && system->IsActiveAndEnabled()) system->Simulate(deltaTime);
  }
  std::erase(systems_, nullptr);
}

void ParticleSimulation::CollectBillboards(std::vector<BillboardBatch>& out) {
  for (const ParticleSystem* system : systems_) {
    if (!system || !system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
    BillboardBatch& batch = out.emplace_back();
    batch.additive = system->additive;
    system->AppendBillboards(batch.billboards);
  }
}

}  // namespace engine
