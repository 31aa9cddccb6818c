/*
 * Implements the vector, angle and rotation helpers on top of glm, without any shared state.
 * Angles go in and out in degrees, except for the turn limit of RotateTowards, which is in
 * radians. Vectors too short to have a direction yield a zero vector, a zero angle or the identity
 * rotation instead of a division by zero. Normalized makes that decision for the rotation
 * builders, which compare its result with exact zero.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

bool Approximately(float a, float b) {
  // The second term lets two zeros compare equal, since 0 < 0 would fail. For 1000 and 1000.0005
  // the tolerance is 0.001, so they match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float Magnitude(const Vec3& v) { return std::sqrt(glm::dot(v, v)); }

Vec3 Normalized(const Vec3& v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vec3{0, 0, 0};
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float unsignedAngle = Angle(from, to);
  const float sign = glm::dot(axis, glm::cross(from, to));
  return sign < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 delta = target - current;
  const float distance = Magnitude(delta);
  // The zero test matters when maxDelta is negative: it avoids dividing by a zero distance.
  // Otherwise a negative maxDelta moves away from the target.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta) {
  const float currentLength = Magnitude(current);
  const float targetLength = Magnitude(target);
  // Length changes apart from direction: from 2 towards 5 with a limit of 1 gives 3.
  const float newLength = currentLength + std::clamp(targetLength - currentLength, -maxLengthDelta, maxLengthDelta);
  // A near-zero vector has no direction to turn, so only the length limit applies, along a
  // straight line.
  if (currentLength < 1e-6f || targetLength < 1e-6f) return MoveTowards(current, target, maxLengthDelta);
  const Vec3 from = current / currentLength;
  const Vec3 to = target / targetLength;
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians || angle < 1e-6f) return to * newLength;
  // Nearly equal directions have returned above, so a vanishing cross product here means opposite
  // ones.
  Vec3 axis = glm::cross(from, to);
  if (glm::dot(axis, axis) < 1e-12f) {
    // Opposite vectors: any perpendicular axis will do.
    axis = glm::cross(from, std::fabs(from.x) < 0.9f ? kRight : kUp);
  }
  const Quat turn = glm::angleAxis(maxRadians, glm::normalize(axis));
  return (turn * from) * newLength;
}

Quat Identity() { return Quat{1, 0, 0, 0}; }

Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 unit = Normalized(axis);
  if (unit == Vec3{0, 0, 0}) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat Euler(const Vec3& degrees) {
  // The axes are unit already: animation asks for thousands of these a frame.
  const auto turn = [](float degrees, const Vec3& unitAxis) { return glm::angleAxis(degrees * kDeg2Rad, unitAxis); };
  return turn(degrees.y, kUp) * turn(degrees.x, kRight) * turn(degrees.z, kForward);
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Vec3 EulerAngles(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[column][row]. With M = Ry Rx Rz, M(1,2) = -sin x.
  const float m12 = m[2][1];
  const float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y;
  float z;
  // Both atan2 pairs share the factor cos x, which cancels until x comes within about 0.8 degrees
  // of straight up or down.
  if (std::fabs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw-roll into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Only the combined turn can be recovered here: Euler(90, 30, 10) reads back as about (90, 20,
    // 0).
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  if (a == Vec3{0, 0, 0} || b == Vec3{0, 0, 0}) return Identity();
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite vectors 1 + d and the cross product both vanish, so a half turn about a
  // perpendicular axis is built directly. kUp steps in when a lies along kRight.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(kRight, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // (1 + cos, sin * axis) is proportional to the half-angle quaternion. At 90 degrees it is (1,
  // axis), which normalizes to w = 0.707, the cosine of 45.
  return glm::normalize(Quat{1.0f + d, c.x, c.y, c.z});
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3{0, 0, 0}) return Identity();
  const Vec3 x = Normalized(glm::cross(up, z));
  // With forward parallel to up there is no sideways axis, so up is ignored and the shortest turn
  // is used.
  if (x == Vec3{0, 0, 0}) return FromToRotation(kForward, z);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3{x, y, z}));
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value. The cutoff below makes rotations
  // less than about 0.16 degrees apart report 0.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the remainder is -340, which wraps to 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

glm::mat3 NormalMatrix(const Mat4& model) {
  const Vec3 x(model[0]), y(model[1]), z(model[2]);
  const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
  // Cofactors are the inverse transpose times the determinant, so a negative determinant needs the
  // sign flipped. Scale (2, 1, 1) gives (1, 2, 2): results are not unit length.
  return glm::dot(x, glm::cross(y, z)) < 0 ? -cofactors : cofactors;
}

}  // namespace engine
