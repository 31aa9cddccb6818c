#pragma once
#include <vector>

#include "engine/object/World.h"
#include "engine/render/Billboard.h"

namespace engine {

class ParticleSystem;

/// Steps every particle system on an active object in the animation step of the
/// frame, in creation order, and hands their particles to the renderer.
class ParticleSimulation final : public System, public BillboardSource {
 public:
  explicit ParticleSimulation(World& world);

  void Animate() override;
  void CollectBillboards(std::vector<BillboardBatch>& out) override;

  /// Returns a seed offset that differs per system, so copies of one effect differ but runs repeat.
  uint32_t Add(ParticleSystem& system);
  void Remove(const ParticleSystem& system);

 private:
  World& world_;
  std::vector<ParticleSystem*> systems_;  // null once removed, compacted after each step
  uint32_t added_ = 0;
};

}  // namespace engine
