/*
 * Places scene nodes in a tree and works out their world matrix, rotation and scale lazily from
 * the local values. The setters store local values and mark the transform changed; the world
 * getters go through Refresh, which brings the parent up to date first and recomputes only when
 * the version sum up the chain differs from the cached stamp. RefreshPlacements does the same for
 * many transforms in parallel, split so that no two jobs write the same cache. Memory comes from a
 * shared slab pool, except under the address sanitizer.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/jobs/JobSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/SlabPool.h"
#include "engine/object/World.h"

namespace engine {

namespace {
// A parent axis scaled to zero gives a local scale of zero there instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature; the test is nested because a preprocessor
// lacking that operator could not parse it.
#define THRONG_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(THRONG_ADDRESS_SANITIZER)
constexpr bool kOwnAllocations = true;  // so the address sanitizer still sees a transform used after its end
#else
constexpr bool kOwnAllocations = false;
#endif

using TransformPool = SlabPool<sizeof(Transform), alignof(Transform)>;
TransformPool& Pool() {
  static TransformPool* pool = new TransformPool;  // outlives every world, those in statics too
  return *pool;
}
}  // namespace

// Transform is final: every allocation is one transform.
void* Transform::operator new(size_t size) { return kOwnAllocations ? ::operator new(size) : Pool().Allocate(); }

void Transform::operator delete(void* pointer) {
  // Must branch as operator new does, or the pool would take in a block it never handed out.
  if (kOwnAllocations) return ::operator delete(pointer);
  Pool().Free(pointer);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) throw std::logic_error("SetParent would make a cycle");
  if (parent && parent->GetGameObject().IsLive() != GetGameObject().IsLive()) {
    throw std::logic_error("cannot mix template and live objects in one hierarchy");
  }
  // Read before the links change, since world values are derived through the current parent.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  // The version goes on from what it was, whatever the new parent's is.
  version_ = Version();
  // Children keep their order, so later siblings move down one index.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(position);
      // World rotation is parent times local, so the parent's inverse goes on the left.
      localRotation_ = glm::inverse(parent_->Rotation()) * rotation;
      const Vec3 parentScale = parent_->LossyScale();
      localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                     SafeDivide(scale.z, parentScale.z)};
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  MarkChanged();
  GameObject& object = GetGameObject();
  ++object.GetWorld().parentingVersion_;
  // A transform without a parent counts as standing under an active one.
  object.GetWorld().PropagateActive(object, parent_ ? parent_->GetGameObject().ActiveInHierarchy() : true);
}

// Walks one name per step: "a/b" takes the first child named "a", then its first child named "b".
// It does not go back to try a second "a". An empty path returns this transform, and so does the
// end of a path with a trailing slash: "a/" finds "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : node->children_) {
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

Transform* Transform::Root() {
  Transform* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

// A transform counts as a child of itself, because the walk starts at this node.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkChanged();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  MarkChanged();
}

Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& position) {
  // Stored relative to the parent as it stands now; a later move of the parent carries this
  // transform along.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  MarkChanged();
}

Quat Transform::Rotation() const {
  Refresh();
  return rotation_;
}

void Transform::SetRotation(const Quat& rotation) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
  MarkChanged();
}

Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

Vec3 Transform::LossyScale() const {
  Refresh();
  return lossyScale_;
}

const Mat4& Transform::LocalToWorld() const {
  Refresh();
  return localToWorld_;
}

uint64_t Transform::Refresh() const {
  // Versions only grow, so the sum up the chain matches the one cached only if nothing on it changed.
  const uint64_t stamp = (parent_ ? parent_->Refresh() : 0) + version_;
  if (stamp == refreshedAt_) return stamp;
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    localToWorld_ = parent_->localToWorld_ * local;
    rotation_ = parent_->rotation_ * localRotation_;
    // Multiplied axis by axis, so skew from rotated, unevenly scaled parents shows in the matrix
    // but not here.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  refreshedAt_ = stamp;
  return stamp;
}

// Finds the highest stale node on the chain, or null if all are fresh. Subtracting each node's own
// version leaves its parent's stamp: versions 4, 2 and 1 from the root down are checked as 7, 6
// and 4. It writes nothing, so parallel jobs may run it on shared ancestors.
const Transform* Transform::TopmostStale() const {
  const Transform* topmost = nullptr;
  uint64_t stamp = Version();
  for (const Transform* node = this; node; node = node->parent_) {
    if (stamp != node->refreshedAt_) topmost = node;
    stamp -= node->version_;
  }
  return topmost;
}

void Transform::RefreshPlacements(const std::vector<const Transform*>& transforms) {
  constexpr size_t kEntriesPerChunk = 256;
  constexpr size_t kGroupsPerChunk = 16;
  // Transforms that share a stale ancestor share the topmost one, and above it
  // all is fresh: one job refreshes each such group, and writes only its own.
  JobSystem& jobs = JobSystem::Shared();
  std::vector<std::pair<const Transform*, const Transform*>> keyed(transforms.size());
  jobs.ParallelFor(transforms.size(), kEntriesPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) keyed[i] = {transforms[i]->TopmostStale(), transforms[i]};
  });
  std::erase_if(keyed, [](const auto& entry) { return entry.first == nullptr; });
  // Sorting by the topmost stale node puts each group's members next to one another.
  std::sort(keyed.begin(), keyed.end());
  std::vector<size_t> groupStarts;
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (i == 0 || keyed[i].first != keyed[i - 1].first) groupStarts.push_back(i);
  }
  // The end marker closes the last group: keys A A B B B give starts 0, 2, 5. With nothing stale
  // only the marker remains, and the group count is zero.
  groupStarts.push_back(keyed.size());
  jobs.ParallelFor(groupStarts.size() - 1, kGroupsPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = groupStarts[begin]; i < groupStarts[end]; ++i) keyed[i].second->Refresh();
  });
}

// Inverted anew on each call, so hold on to the result when converting many points.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(LocalToWorld() * Vec4(point, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& point) const { return Vec3(WorldToLocal() * Vec4(point, 1.0f)); }

// Undoes rotation only; position and scale are ignored, so the length is kept.
Vec3 Transform::InverseTransformDirection(const Vec3& direction) const { return glm::inverse(Rotation()) * direction; }

// Multiplying on the right turns about the transform's own axes, not the parent's.
void Transform::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 direction = worldPoint - Position();
  // A target at this very position gives no direction, so the rotation stays as it is.
  if (Magnitude(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, up));
}

}  // namespace engine
