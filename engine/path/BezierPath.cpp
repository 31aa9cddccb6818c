/*
 * Turns a chain of anchors into the four control points of each cubic segment and evaluates those
 * cubics. Segment() asks Placed() for both of its end anchors, and Placed() works out automatic
 * handles afresh on each call, so moving an anchor needs no update step.
 */
#include "engine/path/BezierPath.h"

namespace engine {

namespace {
constexpr float kAutoHandleLength = 0.35f;  // of the distance to the neighbour
}

BezierPath::BezierPath(std::vector<Vec3> anchors, bool closed) : closed_(closed) {
  for (const Vec3& position : anchors) anchors_.push_back(BezierAnchor{position, {}, {}});
}

int BezierPath::SegmentCount() const {
  const int count = static_cast<int>(anchors_.size());
  if (count < 2) return 0;
  return closed_ ? count : count - 1;
}

BezierAnchor BezierPath::Placed(int index) const {
  BezierAnchor anchor = anchors_[static_cast<size_t>(index)];
  if (!autoHandles_) return anchor;
  const int count = static_cast<int>(anchors_.size());
  const bool hasPrevious = closed_ || index > 0;
  const bool hasNext = closed_ || index < count - 1;
  const Vec3& here = anchor.position;
  // Adding count keeps the remainder from going negative: with 4 anchors, index 0 wraps to 3. At
  // an open end the wrapped neighbour is fetched but not used.
  const Vec3 previous = anchors_[static_cast<size_t>((index - 1 + count) % count)].position;
  const Vec3 next = anchors_[static_cast<size_t>((index + 1) % count)].position;
  Vec3 direction;
  if (hasPrevious && hasNext) {
    // Both directions are made unit length first, so a distant neighbour turns the handles no more
    // than a close one.
    direction = Normalized(Normalized(next - here) - Normalized(previous - here));
  } else {
    direction = Normalized(hasNext ? next - here : here - previous);
  }
  // Each handle scales with its own side: a neighbour 10 away gives a handle of length 3.5.
  anchor.handleIn = hasPrevious ? -direction * Magnitude(here - previous) * kAutoHandleLength : Vec3{0, 0, 0};
  anchor.handleOut = hasNext ? direction * Magnitude(next - here) * kAutoHandleLength : Vec3{0, 0, 0};
  return anchor;
}

std::array<Vec3, 4> BezierPath::Segment(int index) const {
  const int count = static_cast<int>(anchors_.size());
  const BezierAnchor from = Placed(index);
  // On a closed path the last segment ends at anchor 0.
  const BezierAnchor to = Placed((index + 1) % count);
  return {from.position, from.position + from.handleOut, to.position + to.handleIn, to.position};
}

Vec3 EvaluateBezier(const std::array<Vec3, 4>& p, float t) {
  const float u = 1.0f - t;
  return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 BezierDerivative(const std::array<Vec3, 4>& p, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

}  // namespace engine
