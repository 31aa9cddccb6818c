#include "engine/fx/FloatCurve.h"

#include "engine/math/Math.h"

namespace engine {

float FloatCurve::Evaluate(float t) const {
  if (keys_.empty()) return 1.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // A scan rather than a binary search, so keys out of order cannot read outside the list.
  size_t i = 1;
  while (i + 1 < keys_.size() && keys_[i].time <= t) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  return Lerp(a.value, b.value, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f);
}

bool FloatCurve::Ordered() const {
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (keys_[i].time < keys_[i - 1].time) return false;
  }
  return true;
}

}  // namespace engine
