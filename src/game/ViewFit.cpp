/*
 * Tests whether the box around a group of characters lies wholly inside a camera's view, and
 * searches by halving for the smallest value at which such a yes-or-no test starts to hold.
 */
#include "game/ViewFit.h"

#include <cmath>

namespace {
// A team member's height, so heads stay in view as well as feet.
constexpr float kCharacterHeight = 1.2f;
// Halvings of the search interval: a hundredth of a percent of it.
constexpr int kSearchSteps = 14;
}  // namespace

bool CharactersBox(const std::vector<engine::Vec3>& feet, engine::Vec3& min, engine::Vec3& max) {
  if (feet.empty()) return false;
  min = max = feet.front();
  for (const engine::Vec3& at : feet) {
    min = glm::min(min, at);
    max = glm::max(max, at);
  }
  max.y += kCharacterHeight;
  return true;
}

bool BoxInView(const ViewPose& pose, float margin, const engine::Vec3& min, const engine::Vec3& max) {
  const engine::Vec3 right = engine::Normalized(glm::cross(engine::kUp, pose.forward));
  const engine::Vec3 up = glm::cross(pose.forward, right);
  // Half the view's height at distance 1, less the margin: 60 degrees and a margin of 0.1 give
  // 0.577 * 0.9 = 0.52.
  const float halfHeight = std::tan(pose.fieldOfView * 0.5f * engine::kDeg2Rad) * (1 - margin);
  const float halfWidth = halfHeight * pose.aspect;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` pick max or min per axis: 5 (binary 101) is max x, min y, max z.
    const engine::Vec3 at{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
    const engine::Vec3 d = at - pose.eye;
    const float depth = glm::dot(d, pose.forward);
    if (depth <= pose.nearClip) return false;
    if (std::abs(glm::dot(d, right)) > depth * halfWidth || std::abs(glm::dot(d, up)) > depth * halfHeight)
      return false;
  }
  return true;
}

float SmallestFitting(float lo, float hi, const std::function<bool(float)>& fits) {
  if (fits(lo)) return lo;
  if (!fits(hi)) return hi;
  for (int step = 0; step < kSearchSteps; ++step) {
    // `lo` has failed and `hi` has passed at every step, so the value returned has itself been
    // tested.
    const float middle = (lo + hi) * 0.5f;
    (fits(middle) ? hi : lo) = middle;
  }
  return hi;
}
