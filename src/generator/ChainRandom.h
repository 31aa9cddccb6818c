#pragma once
#include <cstdint>

/// SplitMix64: the same numbers from the same seed on every machine and
/// standard library (std's distributions are not specified bit for bit).
class ChainRandom {
 public:
  explicit ChainRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// A whole number from 0 to `count` − 1.
  uint64_t Below(uint64_t count) { return Next() % count; }

 private:
  uint64_t state_;
};
