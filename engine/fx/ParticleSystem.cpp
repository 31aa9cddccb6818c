/*
 * Simulates one emitter and turns its particles into billboards. Awake registers it with
 * ParticleSimulation, which calls Simulate while the object is active. A step moves live particles
 * and drops dead ones, then converts the elapsed time into a count for Emit. Emission can end
 * while playing_ stays set until the last particle has died.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleSimulation.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"

namespace engine {

THRONG_COMPONENT(ParticleSystem, ParticleSystem);

namespace {
const Vec3 kGravity{0, -9.81f, 0};
constexpr int kMaxEmitsPerStep = 10000;  // a runaway rate cannot stall a frame
}  // namespace

void ParticleSystem::Awake() {
  const uint32_t offset = GetGameObject().GetWorld().GetSystem<ParticleSimulation>().Add(*this);
  // The multiplication keeps seed 1 with offset 2 apart from seed 2 with offset 1, which a plain
  // sum would make equal.
  random_.seed(randomSeed * 2654435761u + offset);
  if (!colorOverLifetime.Ordered() || !sizeOverLifetime.Ordered()) {
    Log::Warning("ParticleSystem on \"" + GetGameObject().Name() + "\": over-lifetime keys are not in time order");
  }
}

void ParticleSystem::OnEnable() {
  // Children are left out because each runs its own OnEnable with its own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // emitting_ may stay set; Play tests both flags, so enabling again still restarts the cycle.
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::OnDestroy() {
  if (auto* simulation = GetGameObject().GetWorld().FindSystem<ParticleSimulation>()) simulation->Remove(*this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    // A stopped system whose particles are still playing out passes this test: it starts a new
    // cycle and keeps them.
    if (system.playing_ && system.emitting_) return;
    system.playing_ = true;
    system.emitting_ = true;
    system.time_ = 0;
    system.rateCarry_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& system) {
    system.emitting_ = false;
    if (clear) system.particles_.clear();
    // With particles left, playing_ stays set and Simulate clears it once they are gone.
    if (system.particles_.empty()) system.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

// Particles ---------------------------------------------------------------------

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t count = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), count, out.begin());
  return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // A negative maxParticles counts as 0; cast directly to size_t it would become a huge limit.
  const size_t count = std::min(particles.size(), static_cast<size_t>(std::max(maxParticles, 0)));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& out) const {
  const bool local = simulationSpace == ParticleSpace::Local;
  const Transform& transform = GetTransform();
  for (const Particle& particle : particles_) {
    // Age runs from 0 to 1: 1 s left of 4 s gives 0.75. The clamp and the zero test matter because
    // SetParticles accepts arbitrary lifetimes.
    const float age =
        particle.startLifetime > 0 ? Clamp01(1.0f - particle.remainingLifetime / particle.startLifetime) : 1.0f;
    const Color shade = colorOverLifetime.Evaluate(age);
    Billboard& billboard = out.emplace_back();
    billboard.position = local ? transform.TransformPoint(particle.position) : particle.position;
    billboard.size = particle.size * sizeOverLifetime.Evaluate(age);
    billboard.color = {particle.color.r * shade.r, particle.color.g * shade.g, particle.color.b * shade.b,
                       particle.color.a * shade.a};
  }
}

// Simulation ----------------------------------------------------------------------

float ParticleSystem::Random01() { return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f); }

// The number and order of Random01 draws decide what a seed produces, so an added draw changes the
// particles that follow.
void ParticleSystem::EmitOne() {
  // A point of the shape and a direction, in the object's local space.
  Vec3 position;
  Vec3 direction;
  if (shape == ParticleShape::Sphere) {
    // Uniform height and turn spread directions evenly over the sphere. The cube root below fills
    // its volume evenly: a draw of 0.125 lands at half the radius, which encloses an eighth of the
    // volume.
    const float z = 2.0f * Random01() - 1.0f;
    const float turn = 6.2831853f * Random01();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {ring * std::cos(turn), z, ring * std::sin(turn)};
    position = direction * (radius * std::cbrt(Random01()));
  } else {
    const float turn = 6.2831853f * Random01();
    // The square root fills the disc evenly: a draw of 0.25 gives half the radius. Tilt grows with
    // the same reach, so with angle 25 the centre shoots straight up, halfway out leans 12.5
    // degrees and the rim 25.
    const float reach = std::sqrt(Random01());
    const Vec3 outward{std::cos(turn), 0, std::sin(turn)};
    position = outward * (radius * reach);
    const float tilt = std::clamp(angle, 0.0f, 90.0f) * kDeg2Rad * reach;
    direction = kUp * std::cos(tilt) + outward * std::sin(tilt);
  }
  Particle particle;
  const float speed = startSpeed.At(Random01());
  particle.velocity = direction * speed;
  particle.position = position;
  if (simulationSpace == ParticleSpace::World) {
    const Transform& transform = GetTransform();
    particle.position = transform.TransformPoint(position);
    particle.velocity = transform.TransformDirection(direction) * speed;
  }
  particle.startLifetime = std::max(startLifetime.At(Random01()), 1e-3f);
  particle.remainingLifetime = particle.startLifetime;
  particle.size = startSize.At(Random01());
  particle.color = startColor;
  particles_.push_back(particle);
}

void ParticleSystem::Emit(int count) {
  count = std::min(count, kMaxEmitsPerStep);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

// The half-open range gives a burst on a step boundary to one step only. With duration 5 and a
// burst at 1, a looping step from 5.9 to 6.1 finds it at 6, in cycle 1.
int ParticleSystem::DueBursts(double from, double to) const {
  // Bursts due in [from, to), once per cycle; no more than one step may emit, so huge counts cannot overflow.
  int due = 0;
  const double cycle = std::max(duration, 1e-3f);
  const double lastCycle = looping ? std::floor(to / cycle) : 0.0;
  for (double k = looping ? std::floor(from / cycle) : 0.0; k <= lastCycle; ++k) {
    for (const ParticleBurst& burst : bursts) {
      const double at = k * cycle + burst.time;
      if (at >= from && at < to && (looping || burst.time < cycle)) {
        // The upper bound is what is left of the step's limit: with 9990 due, a burst of 50 adds
        // 10.
        due += std::clamp(burst.count, 0, kMaxEmitsPerStep - due);
      }
    }
  }
  return due;
}

void ParticleSystem::Simulate(float deltaTime) {
  // A system that is not playing still steps particles made by Emit or SetParticles.
  if (deltaTime <= 0 || (!playing_ && particles_.empty())) return;

  const Vec3 gravity = kGravity * gravityModifier;
  // Local particles need gravity turned into the object's axes, or a rotated object would make
  // them fall sideways.
  const Vec3 fall =
      simulationSpace == ParticleSpace::Local ? GetTransform().InverseTransformDirection(gravity) : gravity;
  for (Particle& particle : particles_) {
    particle.remainingLifetime -= deltaTime;
    particle.velocity += fall * deltaTime;
    particle.position += particle.velocity * deltaTime;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0; });

  if (playing_ && emitting_) {
    const double cycle = std::max(duration, 1e-3f);
    const double from = time_;
    time_ += deltaTime;
    // A one-shot system emits only up to the end of its cycle: at 4.99 of 5 s, a 0.02 s step
    // counts as 0.01 s.
    const double to = looping ? time_ : std::min(time_, cycle);
    // time_ has already advanced, so bursts that fall due while emission is off are skipped, not
    // saved up.
    if (emissionEnabled_) {
      // Fractions carry over between steps: rate 10 at 0.016 s adds 0.16, so the seventh step
      // reaches 1.12, emits one particle and keeps 0.12.
      rateCarry_ += std::max(rateOverTime, 0.0f) * std::max(to - from, 0.0);
      const double whole = std::floor(rateCarry_);
      rateCarry_ -= whole;
      // The limit is applied before the cast, since converting a double too large for int is
      // undefined.
      Emit(static_cast<int>(std::min(whole, static_cast<double>(kMaxEmitsPerStep))) + DueBursts(from, to));
    }
    if (!looping && time_ >= cycle) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
