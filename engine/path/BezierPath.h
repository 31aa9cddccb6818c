#pragma once
#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/path/BezierAnchor.h"

namespace engine {

/// A chain of cubic bezier segments through anchors, open or closed, in the
/// local space of the path's object. With automatic handles (the default) each
/// anchor's handles lie along the line from its previous to its next anchor,
/// which gives a smooth curve through every anchor.
class BezierPath {
 public:
  BezierPath() = default;
  BezierPath(std::vector<Vec3> anchors, bool closed);

  const std::vector<BezierAnchor>& Anchors() const { return anchors_; }
  std::vector<BezierAnchor>& Anchors() { return anchors_; }
  bool IsClosed() const { return closed_; }
  void SetClosed(bool closed) { closed_ = closed; }
  bool AutoHandles() const { return autoHandles_; }
  void SetAutoHandles(bool automatic) { autoHandles_ = automatic; }

  /// Open paths have one segment fewer than anchors; closed ones as many.
  int SegmentCount() const;
  /// Start, first handle, second handle and end of a segment.
  std::array<Vec3, 4> Segment(int index) const;

  void Fields(FieldVisitor& f) {
    f("anchors", anchors_);
    f("closed", closed_);
    f("autoHandles", autoHandles_);
  }

 private:
  BezierAnchor Placed(int index) const;

  std::vector<BezierAnchor> anchors_;
  bool closed_ = false;
  bool autoHandles_ = true;
};

/// Point and derivative of a cubic bezier at t in [0, 1].
Vec3 EvaluateBezier(const std::array<Vec3, 4>& points, float t);
Vec3 BezierDerivative(const std::array<Vec3, 4>& points, float t);

}  // namespace engine
