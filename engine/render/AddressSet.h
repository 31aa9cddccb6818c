#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

/// Addresses held for quick look-ups, in one flat open-addressed table: a
/// look-up is a hash and a probe or two, where a search through a sorted list
/// of a thousand takes ten unpredictable steps.
template <class T>
class AddressSet {
 public:
  /// Holds exactly `addresses` from now on (repeats and null are allowed; null is never held).
  void Assign(const std::vector<const T*>& addresses) {
    const size_t wanted = std::bit_ceil(std::max<size_t>(addresses.size() * 2, 16));
    slots_.assign(wanted, nullptr);
    shift_ = 64 - std::countr_zero(wanted);
    for (const T* address : addresses) {
      if (!address) continue;
      size_t slot = Slot(address);
      while (slots_[slot] && slots_[slot] != address) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = address;
    }
  }

  bool Contains(const T* address) const {
    if (!address || slots_.empty()) return false;
    for (size_t slot = Slot(address);; slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot] == address) return true;
      if (!slots_[slot]) return false;
    }
  }

 private:
  size_t Slot(const T* address) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<const T*> slots_;  // null: free; at most half are taken, so a probe always ends
  int shift_ = 64;
};

}  // namespace engine
