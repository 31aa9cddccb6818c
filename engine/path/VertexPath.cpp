/*
 * Samples a bezier into three parallel arrays, one entry per vertex: world points, unit tangents
 * and the distance travelled so far. Queries by distance divide by the length, pass through
 * ApplyEndRule() and let Find() bracket the result between two vertices, so equal steps of
 * distance give nearly equal steps along the curve. The closest-point query goes the other way,
 * from a point to a distance.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxDivisionsPerSegment = 2000;

Vec3 Place(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }
}  // namespace

VertexPath::VertexPath(const BezierPath& path, const Mat4& localToWorld, float spacing) : closed_(path.IsClosed()) {
  const int segments = path.SegmentCount();
  // A single anchor still gives one vertex with a forward tangent, so queries answer with that
  // point; no anchors leave the arrays empty.
  if (segments == 0) {
    if (!path.Anchors().empty()) {
      points_.push_back(Place(localToWorld, path.Anchors().front().position));
      tangents_.push_back(kForward);
      distances_.push_back(0);
    }
    return;
  }
  spacing = std::max(spacing, 1e-3f);
  for (int s = 0; s < segments; ++s) {
    std::array<Vec3, 4> p = path.Segment(s);
    for (Vec3& point : p) point = Place(localToWorld, point);
    // The control polygon bounds the curve's length; the chord is below it.
    const float estimate =
        0.5f * (Magnitude(p[1] - p[0]) + Magnitude(p[2] - p[1]) + Magnitude(p[3] - p[2]) + Magnitude(p[3] - p[0]));
    // An estimated length of 10 at spacing 0.25 gives 40 divisions. A segment that hits the cap
    // gets vertices further apart than the spacing.
    const int divisions = std::clamp(static_cast<int>(std::ceil(estimate / spacing)), 1, kMaxDivisionsPerSegment);
    // Later segments skip t = 0, because the segment before already pushed that point at its t =
    // 1.
    for (int i = s == 0 ? 0 : 1; i <= divisions; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(divisions);
      points_.push_back(EvaluateBezier(p, t));
      Vec3 tangent = Normalized(BezierDerivative(p, t));
      if (tangent == Vec3{0, 0, 0}) tangent = Normalized(p[3] - p[0]);  // handles on their anchors
      tangents_.push_back(tangent);
    }
  }
  distances_.resize(points_.size());
  distances_[0] = 0;
  for (size_t i = 1; i < points_.size(); ++i)
    distances_[i] = distances_[i - 1] + Magnitude(points_[i] - points_[i - 1]);
  length_ = distances_.back();
}

float VertexPath::ApplyEndRule(float t, EndOfPathInstruction end) {
  if (!std::isfinite(t)) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      float wrapped = t - std::floor(t);
      // For a tiny negative t the subtraction can round up to exactly 1, which belongs to the
      // start.
      return wrapped >= 1.0f ? 0.0f : wrapped;
    }
    case EndOfPathInstruction::Reverse: {
      // A t of 1.25 gives phase 1.25 and so 0.75; -0.25 gives phase 1.75 and so 0.25.
      const float phase = t - 2.0f * std::floor(t * 0.5f);  // [0, 2)
      return phase <= 1.0f ? phase : 2.0f - phase;
    }
    case EndOfPathInstruction::Stop:
      return std::clamp(t, 0.0f, 1.0f);
  }
  return std::clamp(t, 0.0f, 1.0f);
}

VertexPath::Bracket VertexPath::Find(float t, EndOfPathInstruction end) const {
  if (points_.size() < 2 || length_ <= 0) return {0, 0, 0};
  const float travelled = ApplyEndRule(t, end) * length_;
  auto upper = std::upper_bound(distances_.begin(), distances_.end(), travelled);
  size_t next = static_cast<size_t>(upper - distances_.begin());
  // With distances 0, 2, 5 and 3 travelled, next is 2, previous 1 and the fraction 1/3. At the
  // full length the search runs off the end, and the clamp brings it back to the last vertex.
  next = std::clamp<size_t>(next, 1, points_.size() - 1);
  const size_t previous = next - 1;
  const float span = distances_[next] - distances_[previous];
  const float fraction = span > 0 ? std::clamp((travelled - distances_[previous]) / span, 0.0f, 1.0f) : 0.0f;
  return {previous, next, fraction};
}

Vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
  if (points_.empty()) return {0, 0, 0};
  const Bracket b = Find(t, end);
  return points_[b.previous] + (points_[b.next] - points_[b.previous]) * b.fraction;
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  return GetPointAtTime(length_ > 0 ? distance / length_ : 0.0f, end);
}

Vec3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (tangents_.empty()) return kForward;
  const Bracket b = Find(length_ > 0 ? distance / length_ : 0.0f, end);
  const Vec3 direction = Normalized(tangents_[b.previous] + (tangents_[b.next] - tangents_[b.previous]) * b.fraction);
  // Opposite tangents can cancel out halfway between two vertices; the earlier one then stands in.
  return direction == Vec3{0, 0, 0} ? tangents_[b.previous] : direction;
}

Quat VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  return LookRotation(GetDirectionAtDistance(distance, end), kUp);
}

float VertexPath::GetClosestDistanceAlongPath(const Vec3& point) const {
  if (points_.size() < 2) return 0.0f;
  float best = INFINITY;
  float bestDistance = 0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vec3 a = points_[i];
    const Vec3 ab = points_[i + 1] - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Projects the point onto the segment and clamps to its ends; a segment of no length counts as
    // its start point.
    const float s = lengthSquared > 0 ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vec3 offset = point - (a + ab * s);
    const float squared = glm::dot(offset, offset);
    if (squared < best) {
      best = squared;
      bestDistance = distances_[i] + (distances_[i + 1] - distances_[i]) * s;
    }
  }
  return bestDistance;
}

}  // namespace engine
