/*
 * Edits one component of a transform's local position or Euler angles by reading the whole vector,
 * replacing the indexed entry and writing it back, because the transform is set as a whole. The
 * comparison overloads share one loop that uses the axis value as a bit mask.
 */
#include "core/VectorUtills.h"

#include <cmath>

namespace {
void SetLocalPositionComponent(engine::Transform& transform, int index, float value) {
  engine::Vec3 position = transform.LocalPosition();
  position[index] = value;
  transform.SetLocalPosition(position);
}
void SetLocalEulerComponent(engine::Transform& transform, int index, float value) {
  engine::Vec3 angles = transform.LocalEulerAngles();
  angles[index] = value;
  transform.SetLocalEulerAngles(angles);
}
}  // namespace

void VectorUtills::SetXPosition(engine::Transform& transform, float value) {
  SetLocalPositionComponent(transform, 0, value);
}
void VectorUtills::SetYPosition(engine::Transform& transform, float value) {
  SetLocalPositionComponent(transform, 1, value);
}
void VectorUtills::SetZPosition(engine::Transform& transform, float value) {
  SetLocalPositionComponent(transform, 2, value);
}
void VectorUtills::SetXRotation(engine::Transform& transform, float value) {
  SetLocalEulerComponent(transform, 0, value);
}
void VectorUtills::SetYRotation(engine::Transform& transform, float value) {
  SetLocalEulerComponent(transform, 1, value);
}
void VectorUtills::SetZRotation(engine::Transform& transform, float value) {
  SetLocalEulerComponent(transform, 2, value);
}

bool VectorUtills::IsEquals(const engine::Vec3& vector1, const engine::Vec3& vector2, float accuracy) {
  // 7 is binary 111, so bits 0, 1 and 2 select x, y and z.
  return IsEquals(vector1, vector2, static_cast<VectorAxis>(7), accuracy);
}

// A mask with none of the three bits set compares nothing and returns true.
bool VectorUtills::IsEquals(const engine::Vec3& vector1, const engine::Vec3& vector2, VectorAxis axis, float accuracy) {
  const int flags = static_cast<int>(axis);
  for (int i = 0; i < 3; ++i) {
    if ((flags & (1 << i)) == 0) continue;
    // The negated test makes NaN fail, since comparisons with NaN are false. An accuracy of 0
    // rejects even identical vectors.
    if (!(std::fabs(vector1[i] - vector2[i]) < accuracy)) return false;
  }
  return true;
}
