/*
 * Replaces physics contacts inside a large team with velocity pushes. The fixed step reads the
 * team size from the Crew on the same object and switches the mode on or off. While on, it takes
 * back a push from the same frame, gathers the living members as discs, lets GridParting move the
 * discs apart and adds the resulting pushes to the bodies. Pushes are remembered per body, both to
 * be undone and to seed the next step.
 */
#include "crowd/CrowdSeparation.h"

#include <optional>

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

THRONG_COMPONENT(CrowdSeparation, CrowdSeparation);

namespace {
constexpr float kFallbackRadius = 0.28f;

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

// A missing crew counts as a team of 0, which switches separation off before Gather dereferences
// crew_. At 501 members it turns on, at 401 it stays on, at 400 it turns off.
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
  // Must run before the lists below are cleared, or the last push would stay in the velocities.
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
  bodies_.clear();
  discs_.clear();
  for (const auto& ref : crew_->currentPlayers) {
    Player* member = ref.Get();
    if (!member || !IsAlive(*member)) continue;
    engine::Rigidbody* body = member->playerRB.Get();
    if (!body || body->IsKinematic() || member->GetGameObject().Layer() != Player::kTeamLayer) continue;
    // UndoLastPush leaves this map alone, so the earlier push still seeds the disc after leaving
    // the velocity.
    const auto last = lastPush_.find(Key(*body));
    const engine::Vec3 lastPush = last == lastPush_.end() ? engine::Vec3{0, 0, 0} : last->second;
    bodies_.push_back(body);
    discs_.push_back(GridParting::Heading(body->Position(), body->Velocity(), lastPush, RadiusOf(*member), dt));
  }
}

void CrowdSeparation::Separate() {
  if (discs_.empty()) return;
  const float dt = engine::Time::FixedDeltaTime();
  // The places the members are heading for are parted; the velocities
  // change to reach them.
  parting_.Part(discs_);
  lastPush_.clear();
  for (size_t i = 0; i < discs_.size(); ++i) {
    // Measured from where velocity alone leads, so it includes the carried share: 0.1 m in a 0.02
    // s step gives 5 m/s.
    const std::optional<engine::Vec3> push = GridParting::Push(discs_[i], dt);
    if (!push) continue;
    engine::Rigidbody* body = bodies_[i];
    body->SetVelocity(body->Velocity() + *push);
    lastPush_[Key(*body)] = *push;
    pushedBodies_.emplace_back(body);
    pushed_.push_back(*push);
  }
  pushedFrame_ = engine::Time::FrameCount();
}
