#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "crowd/GridParting.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class Crew;
class Player;
namespace engine {
class Rigidbody;
}

/// Keeps a big crowd's members apart without Bullet's contacts between them.
/// Thousands of packed capsules touching each other are most of Bullet's step,
/// so above a size the team layer stops meeting itself and each fixed step
/// pushes members closer than two radii apart over a grid in the ground plane.
/// Members still meet everything else (walls, floor, enemies, traps, gates,
/// free characters) through Bullet. A smaller team plays as before.
class CrowdSeparation : public engine::Behaviour {
 public:
  /// On above this many members, off again at or below kOffAtOrBelow, so a
  /// crowd losing or gaining a few near the line does not flicker.
  static constexpr size_t kOnAbove = 500;
  static constexpr size_t kOffAtOrBelow = 400;
  /// Members part to this share of two radii.
  static constexpr float kPacked = GridParting::kPacked;

  bool Separating() const { return separating_; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Switch(bool on);
  void Gather();
  void Separate();
  void UndoLastPush();

  engine::Ref<Crew> crew_;
  bool separating_ = false;
  GridParting parting_;
  std::vector<engine::Rigidbody*> bodies_;  // the members gathered in this step
  std::vector<GridParting::Disc> discs_;    // and their places, in the same order
  // The pushes given in the last step, taken back when no frame reset the
  // velocities since, so two steps in one frame do not add up.
  std::vector<engine::Ref<engine::Rigidbody>> pushedBodies_;
  std::vector<engine::Vec3> pushed_;
  uint64_t pushedFrame_ = UINT64_MAX;
  // Each member's last push, by its body's identity (only looked up, never walked).
  std::unordered_map<uint64_t, engine::Vec3> lastPush_;
};
