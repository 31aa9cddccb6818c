#pragma once
#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine {

/// Equal up to float noise.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

}  // namespace engine
