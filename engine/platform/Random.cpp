/*
 * Produces random numbers from one four-word state that all callers share. InitState fills the
 * state from a seed, Next advances it, and the integers, floats and points are all derived from
 * Next. The same seed therefore repeats results only if the calls come in the same order.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  const uint64_t a = SplitMix(seed);
  // SplitMix advances the seed through its reference, so this second call gives different bits.
  const uint64_t b = SplitMix(seed);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  // The set bit keeps the state from being all zero, where the generator would return zero
  // forever.
  state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

uint32_t Random::Next() {
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  if (max < min) return max + 1 + Range(0, min - max);  // reversed bounds: (max, min]
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales 32 random bits by the span: 0x80000000 with span 10 gives 5.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Value() { return static_cast<float>(Next()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  const float angle = Value() * 6.2831853f;
  // The root spreads points evenly by area: a value of 0.25 gives radius 0.5, which encloses a
  // quarter of the disc.
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Value() * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
