#pragma once

namespace engine {
class Transform;
}

/// What the camera rig trails in the first stage; the crowd anchor implements it.
class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;

  /// The transform the camera follows.
  virtual engine::Transform& FollowedTransform() = 0;
};
