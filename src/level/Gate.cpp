/*
 * Turns the first valid contact by a team member into a single change of team size.
 * CharacterEntered filters the contact, and Pass spends the gate, works out the signed change,
 * announces it and hands it to MakeMembers or TakeFromBack. Growth runs as a routine over one or
 * more frames, while removal is done within the call. OnPassed is invoked before either starts, so
 * its listeners get the planned change, not a finished one.
 */
#include "level/Gate.h"

#include <algorithm>
#include <cmath>

#include "crowd/Crew.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/Player.h"
#include "crowd/PlayerCollider.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/GameData.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(Gate, Gate);

namespace {
// Members made per frame: a big multiplier pours in over a few frames instead of one long one.
constexpr int kMembersPerFrame = 40;
// The widest a block of new members grows, to stay inside a corridor.
constexpr int kWidestRows = 16;
// How far past the gate the first row stands.
constexpr float kFirstRow = 1.0f;
// A spent panel fades to this share of its colour's opacity.
constexpr float kSpentOpacity = 0.3f;
constexpr engine::Color kGrowColor{0.25f, 0.6f, 1.0f, 0.45f};
constexpr engine::Color kShrinkColor{1.0f, 0.3f, 0.25f, 0.45f};
}  // namespace

std::string Gate::Caption() const {
  const std::optional<GateKind> parsed = ParseGateKind(kind);
  return std::string(parsed ? GateSign(*parsed) : "?") + std::to_string(value);
}

void Gate::Start() {
  const std::optional<GateKind> parsed = ParseGateKind(kind);
  if (!parsed || value <= 0) {
    // The error only reports. Pass makes the same test again, so a wrongly authored gate stays
    // unspent and leaves the crowd as it is.
    engine::Log::Error("Gate '" + GetGameObject().Name() + "': kind \"" + kind + "\" with value " +
                       std::to_string(value) + " is not a gate (add, multiply, subtract or divide by more than 0)");
  }
  if (label) label->SetText(Caption());
  // An empty `parsed` equals neither kind, so an unknown name gets the shrink colour.
  const bool grows = parsed == GateKind::Add || parsed == GateKind::Multiply;
  if (panel) panel->GetMaterial()->SetColor(grows ? kGrowColor : kShrinkColor);
}

void Gate::CharacterEntered(PlayerCollider& collider) {
  if (spent_) return;
  const Player* member = collider.GetComponent<Player>();
  if (!member || member->_characterType != CharacterType::playerTeam) return;
  if (GameData::Instance()->_gameStage != GameStage::stage1) return;
  Crew* crew = engine::FindObjectOfType<Crew>();
  if (!crew) return;
  Pass(*crew);
}

void Gate::Pass(Crew& crew) {
  const std::optional<GateKind> parsed = ParseGateKind(kind);
  if (!parsed || value <= 0) return;
  // Spending comes before the change is announced or made, so a further contact with this gate or
  // its partner is turned away by `spent_`.
  Spend();
  const int count = static_cast<int>(crew.currentPlayers.size());
  // The difference is taken after GateResult has limited the size: 400 members through ×3 would be
  // 1200, are held at 1000, and give +600. Ten members through −15 give −10, not −15. A change of
  // zero still spends the gate and invokes OnPassed.
  const int change = GateResult(*parsed, value, count, kMostMembers) - count;
  engine::Haptics::Play(engine::ImpactKind::Medium);
  OnPassed().Invoke(this, change);
  if (change > 0) StartRoutine(MakeMembers(change));
  if (change < 0) TakeFromBack(crew, -change);
}

void Gate::Spend() {
  // Two partners may point at each other; this test ends the mutual calls at the gate already
  // spent.
  if (spent_) return;
  spent_ = true;
  if (panel) {
    engine::Material* material = panel->GetMaterial();
    engine::Color faded = material->GetColor();
    faded.a *= kSpentOpacity;
    material->SetColor(faded);
  }
  if (label) label->GetGameObject().SetActive(false);
  if (Gate* other = partner.Get()) other->Spend();
}

engine::Routine Gate::MakeMembers(int count) {
  // `rows` is the number of members side by side, chosen to make the block roughly square. With
  // `columns` 7, 30 members give 6, raised to 7; 100 give 10; 600 give 25, cut to 16. The lower
  // bound of 1 keeps the divisions below from dividing by zero, and the upper bound follows a
  // larger `columns` so that the clamp range stays valid.
  const int rows = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))), std::max(1, columns),
                              std::max(columns, kWidestRows));
  const engine::Transform& gate = GetTransform();
  for (int made = 0; made < count;) {
    // Looked up again for each batch, since the crew or its template may be gone after a frame's
    // wait; the remaining members are then not made.
    Crew* crew = engine::FindObjectOfType<Crew>();
    engine::GameObject* original = crew ? crew->playerTemplate.Get() : nullptr;
    if (!original) co_return;
    engine::Transform* anchor = crew->_mobileInputHandler ? &crew->_mobileInputHandler->GetTransform() : nullptr;
    std::vector<Player*> batch;
    for (int i = 0; i < kMembersPerFrame && made < count; ++i, ++made) {
      // Centres each row on the gate. With 7 side by side and a spacing of 0.7, offsets run from
      // -2.1 to 2.1, and member 7 opens the second row, 1.7 ahead of the gate.
      const float across = (static_cast<float>(made % rows) - static_cast<float>(rows - 1) * 0.5f) * spacing;
      const float along = kFirstRow + static_cast<float>(made / rows) * spacing;
      engine::GameObject* spawned = engine::Instantiate(*original, &crew->GetTransform());
      spawned->GetTransform().SetPositionAndRotation(gate.Position() + gate.Right() * across + gate.Forward() * along,
                                                     gate.Rotation());
      Player* member = spawned->GetComponent<Player>();
      if (!member) continue;
      member->moveCrowd = anchor;
      if (member->joinEffect) member->joinEffect->SpawnEffect();
      batch.push_back(member);
    }
    GameSounds::Play(GameSound::JoinTeam, gate.Position());
    crew->JoinMembers(batch);
    // Waits only when members remain: 100 arrive as 40, 40 and 20, and the routine ends in the
    // frame of the last batch.
    if (made < count) co_await engine::NextFrame();
  }
}

void Gate::TakeFromBack(Crew& crew, int count) {
  const engine::Transform* anchor = crew._mobileInputHandler ? &crew._mobileInputHandler->GetTransform() : nullptr;
  const engine::Vec3 front = anchor ? anchor->Position() : GetTransform().Position();
  const engine::Vec3 ahead = anchor ? anchor->Forward() : GetTransform().Forward();
  std::vector<std::pair<float, Player*>> byDepth;
  for (const auto& ref : crew.currentPlayers) {
    // Signed distance along the crowd's forward direction: the smallest value belongs to the
    // member furthest back. References that no longer resolve are passed over.
    if (Player* member = ref.Get())
      byDepth.emplace_back(glm::dot(member->GetTransform().Position() - front, ahead), member);
  }
  // Fewer members may resolve than the list holds, so the count is limited before it is used as an
  // iterator offset.
  const size_t taken = std::min(byDepth.size(), static_cast<size_t>(count));
  // Only the `taken` rearmost members need to be in order; the rest stay unsorted.
  std::partial_sort(byDepth.begin(), byDepth.begin() + static_cast<std::ptrdiff_t>(taken), byDepth.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Player*> leaving;
  for (size_t i = 0; i < taken; ++i) leaving.push_back(byDepth[i].second);
  // The crew is told while the members still exist; their positions are read for the effect before
  // each is destroyed.
  crew.LeaveMembers(leaving);
  for (Player* member : leaving) {
    if (engine::GameObject* effect = leaveEffect.Get()) {
      engine::Instantiate(*effect, member->GetTransform().Position(), engine::Identity());
    }
    engine::Destroy(&member->GetGameObject());
  }
  if (!leaving.empty()) GameSounds::Play(GameSound::MemberDeath, GetTransform().Position());
}
