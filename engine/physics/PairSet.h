#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// The pairs seen in the last step, and what changed since.
class PairSet {
 public:
  /// Takes this step's pairs (sorted, unique) and lists those that are new and those that are gone.
  void Update(std::vector<uint64_t>& current, std::vector<uint64_t>& entered, std::vector<uint64_t>& left);

 private:
  std::vector<uint64_t> pairs_;
};

}  // namespace engine
