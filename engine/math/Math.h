#pragma once
// World maths: metres, seconds, degrees. +x right, +y up, +z forward; a positive
// turn about +y carries +z towards +x. Euler angles compose as Ry * Rx * Rz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kEpsilon = 1.401298e-45f;  // smallest positive float, denormal included
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);

/// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool Approximately(float a, float b);

/// Unit vector, or zero for a vector of length <= 1e-5 (never NaN).
Vec3 Normalized(const Vec3& v);
float Magnitude(const Vec3& v);

/// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
float Angle(const Vec3& from, const Vec3& to);
/// Unsigned angle signed by axis . (from x to); a zero sign counts as positive.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Turns `current` towards `target` by at most maxRadians and changes its length by at most maxLengthDelta.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta);

Quat Identity();
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation from Euler degrees: z applied first, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
/// Euler degrees of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
/// Rotation whose +z is `forward` and whose +y is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

/// Wraps an angle difference into [-180, 180].
float DeltaAngle(float from, float to);

/// The normal matrix of a model up to a positive factor: the cofactors of its
/// linear part (no division, so a zero scale stays finite), mirrored with it.
glm::mat3 NormalMatrix(const Mat4& model);

}  // namespace engine
