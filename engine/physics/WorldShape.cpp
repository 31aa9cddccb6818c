/*
 * Turns a collider's own dimensions into world-space geometry and answers overlap questions about
 * it. ScaleShape applies the transform's scale, PlaceShape then adds position and rotation and
 * works out an axis-aligned bounding box, and the tests read the result. Spheres and capsules are
 * both a segment with a radius, a sphere's segment having two equal ends, so they share the same
 * distance code. Box tests move the point into the box's own axes instead. PlaceShape does not add
 * the scaled offset, so the position it gets must already be the shape's centre.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kSmallest = 1e-4f;  // Bullet needs some volume

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& point) {
  const Vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A sphere's segment has no length; returning its end avoids a division by zero.
  if (lengthSquared <= 0) return a;
  return a + ab * std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// Squared distance between segments p1q1 and p2q2.
float SegmentDistanceSquared(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  // Looks for s and t in 0..1 that bring p1 + d1 * s and p2 + d2 * t closest together. Segments
  // too short to have a direction are treated as points, which keeps a and e out of the divisions.
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0;
  float t = 0;
  if (a <= kSmallest * kSmallest && e <= kSmallest * kSmallest) {
    // both points
  } else if (a <= kSmallest * kSmallest) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kSmallest * kSmallest) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      // Zero when the segments are parallel; s = 0 then serves as the starting point and t is
      // fitted to it.
      const float denominator = a * e - b * b;
      s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t falls outside its segment it is pinned to that end and s is solved again for it.
      // With p1 (0,0,0), q1 (2,0,0), p2 (3,1,0), q2 (3,3,0), s is cut from 1.5 to 1, t comes out
      // as -0.5 and becomes 0, s stays 1, and the squared distance is 2.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

Vec3 ClosestOnBox(const WorldShape& box, const Vec3& point) {
  // The axes are a pure rotation, so the transpose is the inverse. A point inside the box is left
  // as it is by the clamp and gets distance 0.
  const Vec3 local = glm::transpose(box.axes) * (point - box.center);
  return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

}  // namespace

ScaledShape ScaleShape(const ColliderShape& shape, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  ScaledShape scaled;
  scaled.kind = shape.kind;
  // The signed scale is used here so that mirroring moves the centre to the other side, while
  // sizes use the absolute scale.
  scaled.offset = shape.center * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      scaled.halfExtents = glm::max(glm::abs(shape.size) * s * 0.5f, Vec3(kSmallest));
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 3, 2) becomes 1.5.
      scaled.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kSmallest);
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      scaled.axis = axis;
      scaled.radius = std::max(std::abs(shape.radius) * across, kSmallest);
      // The height includes both caps. Height 2 with radius 0.5 at scale 1 leaves 0.5; a height
      // below the diameter leaves 0, which makes the capsule a sphere.
      scaled.halfSegment = std::max(std::abs(shape.height) * s[axis] * 0.5f - scaled.radius, 0.0f);
      break;
    }
  }
  return scaled;
}

WorldShape PlaceShape(const ScaledShape& shape, const Vec3& position, const glm::mat3& rotation) {
  WorldShape world;
  world.kind = shape.kind;
  world.center = position;
  world.axes = rotation;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      world.halfExtents = shape.halfExtents;
      const glm::mat3 absolute(glm::abs(rotation[0]), glm::abs(rotation[1]), glm::abs(rotation[2]));
      // Summing the absolute axis components gives the rotated box's bounds: half extents of 1
      // turned 45 degrees about z reach about 1.414 in x and y.
      const Vec3 reach = absolute * shape.halfExtents;
      world.min = position - reach;
      world.max = position + reach;
      world.segmentA = world.segmentB = position;
      return world;
    }
    case ColliderShape::Kind::Sphere:
      world.segmentA = world.segmentB = position;
      break;
    case ColliderShape::Kind::Capsule: {
      const Vec3 half = rotation[shape.axis] * shape.halfSegment;
      world.segmentA = position - half;
      world.segmentB = position + half;
      break;
    }
  }
  world.radius = shape.radius;
  world.min = glm::min(world.segmentA, world.segmentB) - Vec3(shape.radius);
  world.max = glm::max(world.segmentA, world.segmentB) + Vec3(shape.radius);
  return world;
}

bool Contains(const WorldShape& shape, const Vec3& point) {
  if (shape.kind == ColliderShape::Kind::Box) {
    const Vec3 local = glm::abs(glm::transpose(shape.axes) * (point - shape.center));
    return local.x <= shape.halfExtents.x && local.y <= shape.halfExtents.y && local.z <= shape.halfExtents.z;
  }
  const Vec3 d = point - ClosestOnSegment(shape.segmentA, shape.segmentB, point);
  return glm::dot(d, d) <= shape.radius * shape.radius;
}

bool OverlapsSphere(const WorldShape& shape, const Vec3& center, float radius) {
  if (shape.kind == ColliderShape::Kind::Box) {
    const Vec3 d = center - ClosestOnBox(shape, center);
    return glm::dot(d, d) <= radius * radius;
  }
  const Vec3 d = center - ClosestOnSegment(shape.segmentA, shape.segmentB, center);
  const float reach = radius + shape.radius;
  return glm::dot(d, d) <= reach * reach;
}

bool RoundShapesOverlap(const WorldShape& a, const WorldShape& b) {
  // The kind is not checked. A box has radius 0 and only its centre as segment, so it would be
  // tested as a point.
  const float reach = a.radius + b.radius;
  return SegmentDistanceSquared(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= reach * reach;
}

}  // namespace engine
