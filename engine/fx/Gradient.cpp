#include "engine/fx/Gradient.h"

namespace engine {

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color{};
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // A scan rather than a binary search, so keys out of order cannot read outside the list.
  size_t i = 1;
  while (i + 1 < keys_.size() && keys_[i].time <= t) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  const float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  return {Lerp(a.color.r, b.color.r, u), Lerp(a.color.g, b.color.g, u), Lerp(a.color.b, b.color.b, u),
          Lerp(a.color.a, b.color.a, u)};
}

bool Gradient::Ordered() const {
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (keys_[i].time < keys_[i - 1].time) return false;
  }
  return true;
}

}  // namespace engine
