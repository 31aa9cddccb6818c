#include "crowd/CrowdSeparation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

THRONG_COMPONENT(CrowdSeparation, CrowdSeparation);

namespace {
// Passes over the pairs in one step: enough for a pack pressed from all
// sides to stand shoulder to shoulder.
constexpr int kPasses = 10;
// The most a member is moved aside in one step, metres: about a radius, so
// members made on top of each other part over a few steps, never flung.
constexpr float kMostShift = 0.3f;
// Below this the two centres give no direction to part along.
constexpr float kCoincident = 1e-4f;
// Directions round the compass, one for each of eight members on one spot.
constexpr std::array<float, 8> kSpreadX{1, 0.7071f, 0, -0.7071f, -1, -0.7071f, 0, 0.7071f};
constexpr std::array<float, 8> kSpreadZ{0, 0.7071f, 1, 0.7071f, 0, -0.7071f, -1, -0.7071f};
constexpr float kFallbackRadius = 0.28f;
// Share of a member's last push it starts the next step with; the rest fades,
// so a pack that eases loses its push within a few steps.
constexpr float kCarried = 0.5f;

uint64_t Key(const engine::Rigidbody& body) {
  const engine::ObjectId id = body.Id();
  return (uint64_t{id.index} << 32) | id.generation;
}

float RadiusOf(const Player& member) {
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(member.playerColl.Get()))
    return capsule->Radius();
  return kFallbackRadius;
}

bool IsAlive(const Player& member) { return member.characterHealth && member.characterHealth->isAlive; }
}  // namespace

void CrowdSeparation::Awake() { crew_ = GetComponent<Crew>(); }

void CrowdSeparation::OnDisable() { Switch(false); }

void CrowdSeparation::FixedUpdate() {
  const Crew* crew = crew_.Get();
  const size_t team = crew ? crew->currentPlayers.size() : 0;
  if (!separating_ && team > kOnAbove) Switch(true);
  if (separating_ && team <= kOffAtOrBelow) Switch(false);
  if (!separating_) return;
  UndoLastPush();
  Gather();
  Separate();
}

void CrowdSeparation::Switch(bool on) {
  if (separating_ == on) return;
  separating_ = on;
  if (!on) UndoLastPush();
  pushedBodies_.clear();
  pushed_.clear();
  lastPush_.clear();
  engine::Physics::IgnoreLayerCollision(Player::kTeamLayer, Player::kTeamLayer, on);
}

void CrowdSeparation::UndoLastPush() {
  if (pushedFrame_ == engine::Time::FrameCount()) {
    for (size_t i = 0; i < pushedBodies_.size(); ++i) {
      if (engine::Rigidbody* body = pushedBodies_[i].Get()) body->SetVelocity(body->Velocity() - pushed_[i]);
    }
  }
  pushedBodies_.clear();
  pushed_.clear();
}

void CrowdSeparation::Gather() {
  const float dt = engine::Time::FixedDeltaTime();
  members_.clear();
  float widest = 0;
  for (const auto& ref : crew_->currentPlayers) {
    Player* member = ref.Get();
    if (!member || !IsAlive(*member)) continue;
    engine::Rigidbody* body = member->playerRB.Get();
    if (!body || body->IsKinematic() || member->GetGameObject().Layer() != Player::kTeamLayer) continue;
    // Where the member's velocity takes it in this step, with most of the
    // push it needed in the last one: a pack pressed together needs about
    // the same push step after step, and the passes only mend the change.
    const auto last = lastPush_.find(Key(*body));
    const engine::Vec3 carried = last == lastPush_.end() ? engine::Vec3{0, 0, 0} : last->second * kCarried;
    const engine::Vec3 at = body->Position() + (body->Velocity() + carried) * dt;
    const float radius = RadiusOf(*member);
    widest = std::max(widest, radius);
    members_.push_back({body, at.x, at.z, at.x - carried.x * dt, at.z - carried.z * dt, radius, 0, 0, 0});
  }
  cellSize_ = 2 * (widest > 0 ? widest : kFallbackRadius);
  byCell_.resize(members_.size());
  for (uint32_t i = 0; i < members_.size(); ++i) {
    Member& member = members_[i];
    member.cellX = static_cast<int64_t>(std::floor(member.x / cellSize_));
    member.cellZ = static_cast<int64_t>(std::floor(member.z / cellSize_));
    member.cell = CellKey(member.cellX, member.cellZ);
    byCell_[i] = i;
  }
  std::sort(byCell_.begin(), byCell_.end(), [this](uint32_t a, uint32_t b) {
    return members_[a].cell != members_[b].cell ? members_[a].cell < members_[b].cell : a < b;
  });
}

int64_t CrowdSeparation::CellKey(int64_t cellX, int64_t cellZ) { return cellX * (int64_t{1} << 32) + cellZ; }

void CrowdSeparation::Separate() {
  if (members_.empty()) return;
  const float dt = engine::Time::FixedDeltaTime();
  FindPairs();
  // The places the members are heading for are moved apart pair by pair a
  // few times over, each pair in a fixed order so that every run parts the
  // crowd alike; the velocities change to reach the parted places.
  for (int pass = 0; pass < kPasses; ++pass) {
    // Every other pass runs the list backwards: a push travels both ways.
    for (size_t n = 0; n < pairs_.size(); ++n) {
      const auto [i, j] = pairs_[pass % 2 == 0 ? n : pairs_.size() - 1 - n];
      Member& a = members_[i];
      Member& b = members_[j];
      const float gapX = b.x - a.x, gapZ = b.z - a.z;
      const float reach = (a.radius + b.radius) * kPacked;
      const float distanceSquared = gapX * gapX + gapZ * gapZ;
      if (distanceSquared >= reach * reach) continue;
      const float distance = std::sqrt(distanceSquared);
      // Members on the same spot part at an angle of their own, never both
      // along one axis that a wall may close.
      float alongX = kSpreadX[i % kSpreadX.size()], alongZ = kSpreadZ[i % kSpreadZ.size()];
      if (distance > kCoincident) {
        alongX = gapX / distance;
        alongZ = gapZ / distance;
      }
      const float half = 0.5f * (reach - distance);
      a.x -= alongX * half;
      a.z -= alongZ * half;
      b.x += alongX * half;
      b.z += alongZ * half;
    }
  }
  lastPush_.clear();
  for (const Member& member : members_) {
    engine::Vec3 push{(member.x - member.startX) / dt, 0, (member.z - member.startZ) / dt};
    const float speed = engine::Magnitude(push);
    if (speed <= 0) continue;
    if (speed > kMostShift / dt) push *= kMostShift / dt / speed;
    member.body->SetVelocity(member.body->Velocity() + push);
    lastPush_[Key(*member.body)] = push;
    pushedBodies_.emplace_back(member.body);
    pushed_.push_back(push);
  }
  pushedFrame_ = engine::Time::FrameCount();
}

void CrowdSeparation::FindPairs() {
  pairs_.clear();
  // Pairs near enough to touch in this step: cells two radii wide, each pair
  // once, from its earlier member, listed cell by cell across the ground so
  // that a pass carries a push on along a row.
  for (const uint32_t i : byCell_) {
    const Member& a = members_[i];
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        const int64_t cell = CellKey(a.cellX + dx, a.cellZ + dz);
        auto it = std::lower_bound(byCell_.begin(), byCell_.end(), cell,
                                   [this](uint32_t index, int64_t key) { return members_[index].cell < key; });
        for (; it != byCell_.end() && members_[*it].cell == cell; ++it) {
          if (*it > i) pairs_.emplace_back(i, *it);
        }
      }
    }
  }
}
