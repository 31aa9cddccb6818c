#pragma once
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

/// A bezier path authored on an object; its points are relative to the object's
/// transform. Queries use the world-space vertex path, resampled whenever the
/// path is edited or the object moves. Authored as
///   { "type": "PathCreator", "bezierPath": { "anchors": [ { "position": [0, 0, 0] }, ... ],
///     "closed": false, "autoHandles": true }, "spacing": 0.1 }
class PathCreator final : public Component {
 public:
  /// Raised at once whenever the path is edited (not when the object moves).
  Event<> PathUpdated;

  const BezierPath& Bezier() const { return bezier_; }
  /// The sampled path in world space.
  const VertexPath& Path() const;

  // Edits; each raises PathUpdated before it returns.
  void SetBezierPath(BezierPath path);
  void SetAnchorPosition(int index, const Vec3& localPosition);
  void AddAnchor(const Vec3& localPosition);
  void SetClosed(bool closed);

  float Length() const { return Path().Length(); }
  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
    return Path().GetPointAtDistance(distance, end);
  }
  Quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
    return Path().GetRotationAtDistance(distance, end);
  }
  Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
    return Path().GetDirectionAtDistance(distance, end);
  }
  float GetClosestDistanceAlongPath(const Vec3& worldPoint) const {
    return Path().GetClosestDistanceAlongPath(worldPoint);
  }

  void Fields(FieldVisitor& f) override {
    f("bezierPath", bezier_);
    f("spacing", spacing_);
  }

 protected:
  void Awake() override;

 private:
  void Edited();

  BezierPath bezier_;
  float spacing_ = 0.1f;  // metres between vertices, at most
  mutable VertexPath path_;
  mutable uint64_t sampledVersion_ = 0;  // transform version the path was sampled at; 0: stale
};

}  // namespace engine
