#pragma once
// A particle emitter, simulated by ParticleSimulation in the animation step of
// the frame, on game time. Emits over time and in bursts from a sphere or a
// cone (about the object's +y), for `duration` seconds per cycle; each
// particle lives its start lifetime, falls with gravity times the modifier and
// is drawn with its size and colour shaped over its life.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/fx/FloatCurve.h"
#include "engine/fx/FloatRange.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/render/Billboard.h"

namespace engine {

enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Sphere = 0, Cone = 1 };

class ParticleSystem final : public Component {
 public:
  /// Starts emitting from the start of a cycle (no change while already playing).
  void Play(bool withChildren = true);
  /// Stops emitting; live particles play out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  /// From Play until Stop, or until a one-shot cycle has ended and its particles died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  /// Emits particles now, whether playing or not.
  void Emit(int count);

  /// The emission switch: off, neither rate nor bursts emit (Emit still does).
  bool EmissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Copies up to out.size() live particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  /// Replaces the live particles (at most maxParticles are kept).
  void SetParticles(std::span<const Particle> particles);

  /// What the renderer draws: each live particle at its world position with its current size and colour.
  void AppendBillboards(std::vector<Billboard>& out) const;

  // Authoring, also for code that builds effects.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  Color startColor;
  float gravityModifier = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;  // cone half-angle, degrees
  Gradient colorOverLifetime;
  FloatCurve sizeOverLifetime;
  bool additive = false;  // drawn with additive blending
  uint32_t randomSeed = 1;

  void Fields(FieldVisitor& f) override {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravityModifier", gravityModifier);
    f("simulationSpace", simulationSpace);
    f("maxParticles", maxParticles);
    f("emissionEnabled", emissionEnabled_);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("shape", shape);
    f("radius", radius);
    f("angle", angle);
    f("colorOverLifetime", colorOverLifetime);
    f("sizeOverLifetime", sizeOverLifetime);
    f("additive", additive);
    f("randomSeed", randomSeed);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ParticleSimulation;
  /// One simulation step of `deltaTime` seconds.
  void Simulate(float deltaTime);
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& action);
  void EmitOne();
  int DueBursts(double from, double to) const;
  float Random01();

  bool emissionEnabled_ = true;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0;  // seconds since Play, not wrapped
  double rateCarry_ = 0;
  std::mt19937 random_;
};

}  // namespace engine
