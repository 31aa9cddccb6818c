#pragma once
#include <cstdint>

namespace engine {

/// A pair of collider serials, the lower one first.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}
inline uint32_t FirstOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
inline uint32_t SecondOf(uint64_t key) { return static_cast<uint32_t>(key); }

}  // namespace engine
