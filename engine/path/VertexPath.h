#pragma once
// A bezier path sampled into a polyline with cumulative lengths. A distance d
// becomes t = d / length, which goes through the end rule: Loop wraps into
// [0, 1) (negative distances count back from the end), Reverse ping-pongs,
// Stop clamps. Points and tangents are interpolated between the two vertices
// that bracket t. Rotations look along the tangent with world up.
#include <vector>

#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathInstruction.h"

namespace engine {

class VertexPath {
 public:
  VertexPath() = default;
  /// Samples `path` (local points placed by `localToWorld`) with vertices at
  /// most about `spacing` apart along each segment.
  VertexPath(const BezierPath& path, const Mat4& localToWorld, float spacing);

  float Length() const { return length_; }
  bool IsClosed() const { return closed_; }
  int VertexCount() const { return static_cast<int>(points_.size()); }
  const Vec3& Vertex(int index) const { return points_[static_cast<size_t>(index)]; }
  /// Travelled distance at a vertex.
  float DistanceAt(int index) const { return distances_[static_cast<size_t>(index)]; }

  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// The same for t in [0, 1] of the length, before the end rule.
  Vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  /// Travelled distance of the nearest point on the polyline; ties go to the earlier segment.
  float GetClosestDistanceAlongPath(const Vec3& point) const;

  /// t after the end rule, in [0, 1].
  static float ApplyEndRule(float t, EndOfPathInstruction end);

 private:
  struct Bracket {
    size_t previous;
    size_t next;
    float fraction;
  };
  Bracket Find(float t, EndOfPathInstruction end) const;

  std::vector<Vec3> points_;
  std::vector<Vec3> tangents_;
  std::vector<float> distances_;
  float length_ = 0;
  bool closed_ = false;
};

}  // namespace engine
