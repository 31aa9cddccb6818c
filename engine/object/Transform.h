#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

/// Placement of a game object: local position, rotation and scale relative to
/// its parent. Every game object has exactly one, created with it. The world
/// matrix is cached and recomputed when asked for after a change here or above
/// it in the hierarchy; a change marks nothing below it, so moving the root of
/// a crowd member touches one transform, not the fifty below it.
class Transform final : public Component {
 public:
  Transform* Parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  /// A descendant by a slash-separated path of names ("Body/Hips").
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation);
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  /// World scale as the product of the scales up the hierarchy (ignores skew).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& point) const;
  Vec3 InverseTransformPoint(const Vec3& point) const;
  Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
  Vec3 InverseTransformDirection(const Vec3& direction) const;

  /// Turns by Euler degrees in the local frame.
  void Rotate(const Vec3& eulerDegrees);
  void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);

  /// Brings the world placements of the transforms up to date side by side on
  /// the job system, each job the hierarchies below a stale ancestor of its
  /// own, so that no two jobs write one transform.
  static void RefreshPlacements(const std::vector<const Transform*>& transforms);

  /// Moves on whenever the world placement changes (also through a parent),
  /// and never comes back to an earlier value.
  uint64_t Version() const {
    uint64_t version = 0;
    for (const Transform* node = this; node; node = node->parent_) version += node->version_;
    return version;
  }

  // Transforms come from slabs of their own, so the transforms of a hierarchy
  // made in one go lie side by side and matrices up a chain are read in a row.
  static void* operator new(size_t size);
  static void operator delete(void* pointer);

 private:
  friend class World;
  friend class HierarchyCloner;
  void MarkChanged() { ++version_; }
  /// Brings the cached world placement up to date; returns Version().
  uint64_t Refresh() const;
  /// The highest transform from here up whose cached placement is out of date, if any.
  const Transform* TopmostStale() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // World placement, cached as of Version() == refreshedAt_.
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat rotation_{1, 0, 0, 0};
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable uint64_t refreshedAt_ = 0;
  // Own changes; Version() adds those of the parents, so a change above
  // costs nothing here until someone asks.
  uint64_t version_ = 1;
};

}  // namespace engine
