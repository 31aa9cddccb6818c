#include "enemies/VisionSweep.h"

#include <cmath>

namespace {
constexpr float kMinStep = 0.01f;
}

std::vector<engine::Vec3> VisionSweep::RimDirections(float fovAngle, int precision) {
  // Half the field of view to the nearest whole degree, halves to even.
  const int half = static_cast<int>(std::nearbyint(fovAngle * 0.5f));
  float step = fovAngle / static_cast<float>(precision);  // precision 0: infinite, clamped to half
  if (step < kMinStep) {
    step = kMinStep;
  } else if (step > static_cast<float>(half)) {
    step = static_cast<float>(half);
  }
  // Under a degree of view the half is 0 and so would be the step: the fan is
  // then the single forward ray, and the step must stay positive to get there.
  if (!(step > 0)) step = 1;

  std::vector<engine::Vec3> directions;
  for (float b = static_cast<float>(-half); b <= static_cast<float>(half); b += step) {
    const float theta = (b + 90.0f) * engine::kDeg2Rad;
    directions.emplace_back(std::cos(theta), 0.0f, std::sin(theta));
  }
  return directions;
}
