/*
 * Each frame the system's particles are copied into a buffer shared by all attractors, drawn
 * toward the target in world space and written back.
 */
#include "level/ParticleAttractor.h"

#include <span>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"

THRONG_COMPONENT(ParticleAttractor, ParticleAttractor);

// Sharing works because Update fills and hands back the buffer within one call; nothing may rely
// on its contents between frames.
std::vector<engine::Particle>& ParticleAttractor::Particles() {
  static std::vector<engine::Particle> particles(kBufferSize);
  return particles;
}

void ParticleAttractor::Start() {
  // An unassigned system falls back to the one on this object; with neither, the component
  // switches itself off.
  if (!system) system = GetComponent<engine::ParticleSystem>();
  if (!system) {
    SetEnabled(false);
    return;
  }
  system->Play();
}

void ParticleAttractor::Update() {
  if (!Target || !system) return;
  std::vector<engine::Particle>& particles = Particles();
  count = system->GetParticles(particles);
  const engine::Transform& space = system->GetTransform();
  // World-space systems already hold world positions.
  const bool local = system->simulationSpace == engine::ParticleSpace::Local;
  const engine::Vec3 target = Target->Position();
  for (int32_t i = 0; i < count; ++i) {
    engine::Particle& particle = particles[static_cast<size_t>(i)];
    const engine::Vec3 position = local ? space.TransformPoint(particle.position) : particle.position;
    // A particle without a lifetime sits on the target.
    const float remaining = particle.startLifetime > 0 ? particle.remainingLifetime / particle.startLifetime : 0.0f;
    // The share of life left scales the offset from the target: 10 units away with half the life
    // left becomes 5, and with none left 0.
    const engine::Vec3 pulled = target - (target - position) * remaining;
    particle.position = local ? space.InverseTransformPoint(pulled) : pulled;
  }
  system->SetParticles(std::span<const engine::Particle>(particles.data(), static_cast<size_t>(count)));
}
