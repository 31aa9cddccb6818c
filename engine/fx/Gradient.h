#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Fields.h"

namespace engine {

/// Colour over a particle's life, multiplied into its start colour. Keys are
/// (time in [0, 1], colour), blended linearly; no keys means white.
class Gradient {
 public:
  struct Key {
    float time = 0;
    Color color;
    void Fields(FieldVisitor& f) {
      f("time", time);
      f("color", color);
    }
  };

  Gradient() = default;
  explicit Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {}

  Color Evaluate(float t) const;
  bool Empty() const { return keys_.empty(); }
  /// Keys in time order (data can break this).
  bool Ordered() const;
  void Fields(FieldVisitor& f) { f("keys", keys_); }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
