/*
 * Keeps the list of the player's crowd and pairs it with the enemies of the arena. Members come in
 * through the trigger, a gate or a spawn and leave by death or in a batch; each change is
 * announced with the new count and, where there is an input handler, alters the recruit radius. In
 * the first stage the list drives formation and movement; after it, a death on either side leads
 * to new pairings. Setup has to run before OnEnable, which subscribes only to the trigger and
 * input handler found by then.
 */
#include "crowd/Crew.h"

#include <algorithm>
#include <cmath>

#include "crowd/CrowdSeparation.h"
#include "crowd/CrowdTrigger.h"
#include "crowd/IStageGate.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/Player.h"
#include "crowd/TeamOpponent.h"
#include "crowd/TeamUpgrades.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "game/GameData.h"

THRONG_COMPONENT(Crew, Crew);

using engine::RigidbodyConstraints;

namespace {
// Rotation about Y stays free, so a member held upright can still turn.
constexpr RigidbodyConstraints kUpright = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;

// A crowd grown by gates still recruits with a zone no wider than a full
// authored crowd's (fifteen members), so it never reaches across the level.
constexpr float kWidestGateRecruitRadius = 4.5f;
// How far from the anchor a member of a gate-grown crowd may trail: the pack
// grows longer with every member in a corridor.
constexpr float kReachPerMember = 0.08f;
// Members this near the arena's enemies count as fighting them, for the camera.
constexpr float kFightReach = 3.0f;
// The ground a member takes in a dense pack, square metres.
constexpr float kShoulderArea = 0.35f;

// Null, or a Player without characterHealth, counts as not alive, so callers can pass the result
// of a Ref's Get() unchecked.
bool IsAlive(const Player* player) { return player && player->characterHealth && player->characterHealth->isAlive; }
IStageGate* StageGate() { return engine::FindObjectOfType<IStageGate>(); }
bool IsAlive(const TeamOpponent* enemy) { return enemy && enemy->IsAlive(); }
}  // namespace

void Crew::Fields(engine::FieldVisitor& f) {
  f("players", players)("enemyOnSecondStage", enemyOnSecondStage)("crowdMultiplayer", crowdMultiplayer);
  f("playerTemplate", playerTemplate);
}

bool Crew::IsFirstStage() const { return GameData::Instance()->_gameStage == GameStage::stage1; }

void Crew::Setup() {
  crowdTrigger = GetComponentInChildren<CrowdTrigger>();
  if (!GetComponent<CrowdSeparation>()) GetGameObject().AddComponent<CrowdSeparation>();
  if (crowdTrigger) _mobileInputHandler = crowdTrigger->GetComponent<MobileInputHandler>();
  // Comes before the loop below, so that members it puts into players are counted with the rest.
  TeamUpgrades::AddStartMembers(*this);
  for (const auto& player : players) {
    // The other characters stay in players only; they reach currentPlayers when the trigger
    // reports them.
    if (player && player->_characterType == CharacterType::playerTeam) currentPlayers.push_back(player);
  }
  for (const auto& enemy : enemyOnSecondStage) {
    if (enemy) enemy->HideVision();
  }
  if (_mobileInputHandler) _mobileInputHandler->_distanceToRecruit = 1;
  OnUpdateCurrentPlayers().Invoke(static_cast<int>(currentPlayers.size()));
  OnSetPlayersCount().Invoke(static_cast<int>(players.size()));
}

void Crew::OnEnable() {
  if (_mobileInputHandler)
    WhileEnabled(_mobileInputHandler->OnDraggingEnd.Subscribe(this, &Crew::SetPlayersTargetPoint));
  if (crowdTrigger) WhileEnabled(crowdTrigger->OnAddedPlayer.Subscribe(this, &Crew::AddedNewPlayer));
  WhileEnabled(Player::OnDie().Subscribe(this, &Crew::RemovePlayer));
  WhileEnabled(TeamOpponent::OnDie().Subscribe(this, &Crew::RemoveEnemy));
  WhileEnabled(IStageGate::OnCompleteFirstStage().Subscribe(this, &Crew::OnCompleteFirstStage));
}

// Equips the members gathered by Setup; those who come later are equipped as they are added.
void Crew::Start() {
  for (const auto& member : currentPlayers) {
    if (member) TeamUpgrades::Equip(*member);
  }
}

void Crew::Update() { CheckForCrowdMove(); }

// One member without a living enemy is enough to set checkMove, and the search stops there. It
// ends up false only when every member present has a living enemy; with no members it keeps its
// last value.
void Crew::CheckForCrowdMove() {
  if (!IsFirstStage() || !_mobileInputHandler) return;
  for (const auto& member : currentPlayers) {
    if (!member) continue;
    if (!IsAlive(member->enemy.Get())) {
      _mobileInputHandler->checkMove = true;
      return;
    }
    _mobileInputHandler->checkMove = false;
  }
}

void Crew::AddedNewPlayer(Player* newPlayer) {
  currentPlayers.emplace_back(newPlayer);
  if (newPlayer) TeamUpgrades::Equip(*newPlayer);
  if (_mobileInputHandler) _mobileInputHandler->_distanceToRecruit += crowdMultiplayer;
  // Raised after the list and the radius have changed, so listeners see the crowd as it now is.
  OnUpdateCurrentPlayers().Invoke(static_cast<int>(currentPlayers.size()));
}

// Ignores a player who is not in the list, so a repeated death neither shrinks the radius twice
// nor announces a count.
void Crew::RemovePlayer(Player* player) {
  auto it = std::find_if(currentPlayers.begin(), currentPlayers.end(),
                         [player](const engine::Ref<Player>& member) { return member.Get() == player; });
  if (it == currentPlayers.end()) return;
  currentPlayers.erase(it);
  if (_mobileInputHandler) _mobileInputHandler->_distanceToRecruit -= crowdMultiplayer;
  OnUpdateCurrentPlayers().Invoke(static_cast<int>(currentPlayers.size()));
  if (currentPlayers.empty()) DeclareLoss();
  // Runs after the erase, so the dead member can't be chosen again; when the list is now empty,
  // this call makes the enemies celebrate.
  if (!IsFirstStage()) SetEnemiesOpponent();
}

void Crew::DeclareLoss() {
  // A level with no crowd left is lost, whatever its second stage holds, and only once.
  if (lost_) return;
  // Set before the event, so a listener that causes another removal can't raise the loss a second
  // time.
  lost_ = true;
  OnLose().Invoke();
}

// Enemy deaths count only after the first stage. When the last one falls, OnLastEnemyDown goes out
// first, and SetPlayersOpponent then finds the list empty and sends the members on to the finish.
void Crew::RemoveEnemy(TeamOpponent* enemy) {
  if (IsFirstStage()) return;
  auto it = std::find_if(enemyOnSecondStage.begin(), enemyOnSecondStage.end(),
                         [enemy](const engine::Ref<TeamOpponent>& listed) { return listed.Get() == enemy; });
  if (it == enemyOnSecondStage.end()) return;
  enemyOnSecondStage.erase(it);
  if (enemyOnSecondStage.empty()) OnLastEnemyDown().Invoke();
  SetPlayersOpponent();
}

// Lines the members up in rows of three at x = -1, 0 and 1, each row one unit further back in z.
// With a radius of 1, z starts at 0.5, so the first row stands at -0.5 and the fourth member at
// (-1, 0, -1.5). A reference to nothing still uses up its place.
void Crew::SetPlayersTargetPoint() {
  if (!IsFirstStage()) return;
  const float radius = _mobileInputHandler ? _mobileInputHandler->_distanceToRecruit : 0.0f;
  xPosition = zPosition = radius * 0.5f;
  for (size_t i = 0; i < currentPlayers.size(); ++i) {
    if (i % 3 == 0) {
      zPosition -= 1;
      xPosition = -1;
    } else {
      xPosition += 1;
    }
    if (Player* member = currentPlayers[i].Get()) member->lastPos = {xPosition, 0, zPosition};
  }
}

void Crew::OnCompleteFirstStage() { SetPlayersTargetOnFight(); }

void Crew::SetPlayersTargetOnFight() {
  if (currentPlayers.empty() || enemyOnSecondStage.empty()) return;
  size_t cursor = 0;
  for (const auto& ref : currentPlayers) {
    // Deals the enemies out in turn and starts over at the end of the list: five members against
    // two enemies get 0, 1, 0, 1, 0. A member who already has a target is passed over but still
    // uses up a turn.
    const size_t chosen = cursor < enemyOnSecondStage.size() ? cursor : 0;
    if (Player* member = ref.Get(); member && !member->targetMove) {
      member->_characterState = CharacterState::Move;
      member->targetMove = enemyOnSecondStage[chosen];
      // Multiplies the current speed, so the check for an existing targetMove also keeps a second
      // call from speeding up the same member again.
      member->speedMove *= 1.5f;
    }
    cursor = chosen + 1;
  }
}

// Deals members out to enemies by the same turn-taking: five enemies against three members get 0,
// 1, 2, 0, 1. Enemies that already have a target keep it.
void Crew::StartEnemiesTargetOnFight() {
  if (currentPlayers.empty()) return;  // nobody to deal out
  size_t cursor = 0;
  for (const auto& ref : enemyOnSecondStage) {
    const size_t chosen = cursor < currentPlayers.size() ? cursor : 0;
    if (TeamOpponent* enemy = ref.Get(); enemy && !enemy->Target()) enemy->StartFightWith(currentPlayers[chosen].Get());
    cursor = chosen + 1;
  }
}

void Crew::SetPlayersOpponent() {
  for (const auto& ref : currentPlayers) {
    Player* member = ref.Get();
    if (!member) continue;
    // The fight is won: both the opponent and the target are cleared, and finishGame marks the
    // member as done with the arena.
    if (enemyOnSecondStage.empty()) {
      member->_characterState = CharacterState::Move;
      member->SetMoveParametres();
      member->enemy = nullptr;
      member->targetMove = nullptr;
      member->finishGame = true;
      continue;
    }
    // Only a living member whose target is dead or missing draws a new one, so a death elsewhere
    // doesn't pull members out of fights in progress.
    if (!IsAlive(member) || IsAlive(member->targetMove.Get())) continue;
    // The list can't be empty here, since that case has already moved on to the next member.
    const int index = engine::Random::Range(0, static_cast<int>(enemyOnSecondStage.size()));
    member->SetTargetOnTheSecondStage(enemyOnSecondStage[static_cast<size_t>(index)].Get());
  }
}

void Crew::SetEnemiesOpponent() {
  for (const auto& ref : enemyOnSecondStage) {
    TeamOpponent* enemy = ref.Get();
    if (!enemy) continue;
    if (currentPlayers.empty()) {
      enemy->Celebrate();
      continue;
    }
    // An enemy without a target is re-paired like one whose target died.
    if (!IsAlive(enemy) || IsAlive(enemy->Target())) continue;
    // Takes the first living member in list order; a member can be dead and still listed until its
    // death has been handled.
    auto living = std::find_if(currentPlayers.begin(), currentPlayers.end(),
                               [](const engine::Ref<Player>& member) { return IsAlive(member.Get()); });
    if (living == currentPlayers.end()) continue;
    enemy->RunAt(living->Get());
    return;
  }
}

void Crew::CrewPause() {
  if (IsFirstStage()) return;
  for (const auto& ref : currentPlayers) {
    if (Player* member = ref.Get()) {
      if (member->characterAnimator) member->characterAnimator->SetSpeed(0);
      if (member->playerRB) member->playerRB->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
  }
  for (const auto& ref : enemyOnSecondStage) {
    if (TeamOpponent* enemy = ref.Get()) enemy->SetPaused(true);
  }
}

// Sets fixed values rather than ones remembered from before the pause: animator speed 1 and the
// kUpright constraints. Anything else a member had is not restored.
void Crew::ResetCrewPause() {
  if (IsFirstStage()) return;
  for (const auto& ref : currentPlayers) {
    if (Player* member = ref.Get()) {
      if (member->characterAnimator) member->characterAnimator->SetSpeed(1);
      if (member->playerRB) member->playerRB->SetConstraints(kUpright);
    }
  }
  for (const auto& ref : enemyOnSecondStage) {
    if (TeamOpponent* enemy = ref.Get()) enemy->SetPaused(false);
  }
}

void Crew::SpawnOurCrew() {
  engine::GameObject* original = playerTemplate.Get();
  if (!original) return;
  // The gate is looked up and read again before each spawn: a spawn's listeners may change it.
  for (int i = 0;; ++i) {
    const IStageGate* gate = StageGate();
    if (!gate || i >= gate->TeamAtGate()) break;
    const engine::Transform* revivePoint = gate->RevivePoint();
    engine::GameObject* spawned = engine::Instantiate(*original, &GetTransform());
    const engine::Vec2 u = engine::Random::InsideUnitCircle();
    const engine::Vec2 v = engine::Random::InsideUnitCircle();
    const engine::Vec3 base = revivePoint ? revivePoint->Position() : GetTransform().Position();
    // Takes x from one random point and z from another, so newcomers land anywhere in a square
    // reaching one unit to each side of the base, at the base's height.
    spawned->GetTransform().SetPosition(base + engine::Vec3{u.x, 0, v.y});
    if (Player* player = spawned->GetComponent<Player>()) AddedNewPlayer(player);
  }
  // Called once after the whole batch, so that newcomers without a living target get one.
  SetPlayersOpponent();
}

// Adds a whole batch with a single count event. The pointers must not be null, since each is
// dereferenced to be equipped.
void Crew::JoinMembers(const std::vector<Player*>& joined) {
  if (joined.empty()) return;
  for (Player* member : joined) {
    currentPlayers.emplace_back(member);
    TeamUpgrades::Equip(*member);
  }
  if (_mobileInputHandler) {
    float& radius = _mobileInputHandler->_distanceToRecruit;
    const float grown = radius + crowdMultiplayer * static_cast<float>(joined.size());
    // The cap limits growth but never shrinks the zone: with crowdMultiplayer at 0.25, ten joining
    // at radius 4 would give 6.5 and get 4.5, while a radius of 5 stays 5.
    radius = std::max(radius, std::min(grown, kWidestGateRecruitRadius));
  }
  ChangeAnchorMass(static_cast<float>(joined.size()));
  // Fifty members give a reach of 4. It is only ever raised here, so a member with a longer
  // distanceToUnrecruit keeps it.
  const float reach = kReachPerMember * static_cast<float>(currentPlayers.size());
  for (const auto& ref : currentPlayers) {
    if (Player* member = ref.Get()) member->distanceToUnrecruit = std::max(member->distanceToUnrecruit, reach);
  }
  OnUpdateCurrentPlayers().Invoke(static_cast<int>(currentPlayers.size()));
}

// Counts only members really found in the list, so names that have already left change neither
// radius nor mass.
void Crew::LeaveMembers(const std::vector<Player*>& leaving) {
  size_t removed = 0;
  for (Player* member : leaving) {
    auto it = std::find_if(currentPlayers.begin(), currentPlayers.end(),
                           [member](const engine::Ref<Player>& listed) { return listed.Get() == member; });
    if (it == currentPlayers.end()) continue;
    currentPlayers.erase(it);
    ++removed;
  }
  if (removed == 0) return;
  if (_mobileInputHandler) {
    float& radius = _mobileInputHandler->_distanceToRecruit;
    // The floor of 1 is the radius that Setup starts with.
    radius = std::max(1.0f, radius - crowdMultiplayer * static_cast<float>(removed));
  }
  ChangeAnchorMass(-static_cast<float>(removed));
  OnUpdateCurrentPlayers().Invoke(static_cast<int>(currentPlayers.size()));
  if (currentPlayers.empty()) DeclareLoss();
}

void Crew::ChangeAnchorMass(float kilograms) {
  // A kilogram per member made at a gate, never below the authored mass.
  engine::Rigidbody* anchor = crowdTrigger ? crowdTrigger->GetComponent<engine::Rigidbody>() : nullptr;
  if (!anchor) return;
  // Stopping at zero leaves no debt: after 5 added and 8 taken away, the next 2 count in full.
  anchorMassAdded_ = std::max(0.0f, anchorMassAdded_ + kilograms);
  // A negative value means the mass has not been read yet. It has to be read before the first
  // SetMass, or the added kilograms would become part of the authored mass.
  if (authoredAnchorMass_ < 0) authoredAnchorMass_ = anchor->Mass();
  anchor->SetMass(authoredAnchorMass_ + anchorMassAdded_);
}

// Appends to out without clearing it, so the caller decides what it holds beforehand.
void Crew::FramedPoints(std::vector<engine::Vec3>& out) {
  if (IsFirstStage()) {
    for (const auto& ref : currentPlayers) {
      if (const Player* member = ref.Get(); IsAlive(member)) out.push_back(member->GetTransform().Position());
    }
    return;
  }
  // The arena frames the members at the fight, not a straggler on its way in
  // nor the enemies (the level's viewpoint chose those). Once the fight is won
  // nobody is framed.
  engine::Vec3 low{0, 0, 0}, high{0, 0, 0};
  bool any = false;
  for (const auto& ref : enemyOnSecondStage) {
    const TeamOpponent* enemy = ref.Get();
    if (!IsAlive(enemy)) continue;
    const engine::Vec3 at = enemy->GetTransform().Position();
    // The first living enemy sets both corners; starting from the zero vectors would stretch the
    // box to the world's origin.
    low = any ? glm::min(low, at) : at;
    high = any ? glm::max(high, at) : at;
    any = true;
  }
  if (!any) return;
  // A big team presses round its enemies in a pack as wide as its members
  // standing shoulder to shoulder: the whole pack is at the fight.
  const float reach = kFightReach + std::sqrt(kShoulderArea * static_cast<float>(currentPlayers.size()) / 3.14159265f);
  for (const auto& ref : currentPlayers) {
    const Player* member = ref.Get();
    if (!IsAlive(member)) continue;
    const engine::Vec3 at = member->GetTransform().Position();
    // Distance outside the enemies' box on each axis, zero within it: for a box from 0 to 4 in x,
    // a member at 6 has a gap of 2.
    const engine::Vec3 gap = glm::max(glm::max(low - at, at - high), engine::Vec3{0, 0, 0});
    // With forty members listed the pack's radius is about 2.1, so those within about 5.1 of the
    // box are framed.
    if (engine::Magnitude(gap) <= reach) out.push_back(at);
  }
}
