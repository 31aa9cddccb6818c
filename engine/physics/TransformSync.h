#pragma once
// Keeps Bullet and the scene's transforms in step around a physics step
// (engine/physics only). Before: transforms moved since the last step move
// their colliders and bodies (a dynamic body is placed there, a kinematic one
// too), and pending MovePosition targets are applied (a kinematic body sweeps
// there). After: dynamic bodies write their poses back, parents before
// children, so a child body ends where it was simulated and a kinematic child
// follows its parent at the next step.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BodyRegistry;
class BulletScene;
class Transform;
struct BodyRecord;

class TransformSync {
 public:
  TransformSync(BodyRegistry& registry, BulletScene& scene) : registry_(registry), scene_(scene) {}

  void PushMoved(bool applyMoves);
  void PullSimulated();

 private:
  // Bodies of one hierarchy depth, a run of writeOrder_.
  struct Level {
    size_t begin, end;
    bool sharesObjects;  // two bodies on one object: written one after the other
  };
  /// Which colliders the push looks at and which bodies moved, found side by
  /// side, and the world placements it reads brought up to date.
  void FindMoved(uint64_t parenting);
  /// Its transform is in the placements already, as its first solid's.
  bool PlacedWithItsCollider(const BodyRecord& body) const;
  /// The collider at `index` of the registry, found moved or changed by FindMoved.
  void PushCollider(size_t index, uint64_t parenting);
  void Reorder();
  /// Only a moved or a dynamic body writes its pose back: the kinematic ones,
  /// most of them animated bones, are not even looked at.
  static bool MayWrite(const BodyRecord& body);
  /// Writes a simulated pose back to the body's transform; whether it did.
  bool Pull(BodyRecord& body);

  BodyRegistry& registry_;
  BulletScene& scene_;
  std::vector<BodyRecord*> writeOrder_;  // bodies by hierarchy depth
  std::vector<Level> levels_;
  std::vector<char> written_;  // per entry of writeOrder_, in the last pull
  // Per collider and per body of the registry, in the current push.
  std::vector<char> colliderLooks_;
  std::vector<char> colliderPlaced_;  // its pose already found side by side
  std::vector<uint64_t> colliderVersions_;
  std::vector<char> bodyMoved_;
  std::vector<char> depthMoved_;
  std::vector<uint64_t> bodyVersions_;
  std::vector<const Transform*> placements_;
  uint64_t orderedVersion_ = UINT64_MAX;
  bool depthChanged_ = false;
};

}  // namespace engine
