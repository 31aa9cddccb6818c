/*
 * Rebuilds the particle list from the object's hierarchy, clearing it first so that a repeated
 * call does not double the entries.
 */
#include "physics_characters/ParticleContainer.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"

THRONG_COMPONENT(ParticleContainer, ParticleContainer);

void ParticleContainer::Reset() {
  _particles.clear();
  for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    _particles.emplace_back(system);
  }
}
