#pragma once
#include <vector>

#include "engine/object/Fields.h"

namespace engine {

/// A factor over a particle's life: keys (time in [0, 1], value), blended
/// linearly; no keys means 1.
class FloatCurve {
 public:
  struct Key {
    float time = 0;
    float value = 1;
    void Fields(FieldVisitor& f) {
      f("time", time);
      f("value", value);
    }
  };

  FloatCurve() = default;
  explicit FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  float Evaluate(float t) const;
  /// Keys in time order (data can break this).
  bool Ordered() const;
  void Fields(FieldVisitor& f) { f("keys", keys_); }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
