/*
 * Copies components between the two sets of types; the quaternion constructors disagree on where w
 * goes, so rotations should always pass through here.
 */
#pragma once
// Conversions between our maths types and Bullet's (engine/physics only).
#include <LinearMath/btTransform.h>

#include "engine/math/Math.h"

namespace engine {

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat takes w first, btQuaternion takes it last.
inline Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
