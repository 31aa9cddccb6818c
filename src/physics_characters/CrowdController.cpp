/*
 * Keeps a crowd's members and its two radii in step. Awake sets the starting radii and adds the
 * start members; Update then measures each candidate against the anchor's move target, adds or
 * removes it, and moves both radii by a fixed step. Deaths and finishes reach RemoveEntity through
 * subscriptions held per member and leave the radii alone. When no member remains, StopControl
 * switches the anchor off.
 */
#include "physics_characters/CrowdController.h"

#include <algorithm>

#include "core/VectorUtills.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"

THRONG_COMPONENT(CrowdController, CrowdController);

void CrowdController::Fields(engine::FieldVisitor& f) {
  f("_recruitTeam", _recruitTeam)("_mainPoint", _mainPoint)("_entities", _entities)("_startEntities", _startEntities);
  f("_startDistanceToRecruite", _startDistanceToRecruite)("_startDistanceToUnrecruite", _startDistanceToUnrecruite);
  f("_increasingRecruitRadius", _increasingRecruitRadius)("_freeMeshInfo", _freeMeshInfo);
  f("_recruitedMeshInfo", _recruitedMeshInfo)("_zone", _zone)("_arrow", _arrow)("_maxArrowSize", _maxArrowSize);
  f("_addCharacterSelectionInfo", _addCharacterSelectionInfo);
  f("_removeCharacterSelectionInfo", _removeCharacterSelectionInfo);
  f("_cameraOffsetPerOneCharacter", _cameraOffsetPerOneCharacter);
}

float CrowdController::CameraAdditionalOffset() const {
  return _cameraOffsetPerOneCharacter * static_cast<float>(_customInputHandlers.size());
}

engine::Vec3 CrowdController::ZoneScale() const {
  // A recruit radius of 10 gives a scale of 8 on x and z.
  const float r = _distanceToRecruit * CorrectionCoefficient;
  return VectorUtills::SetY({r, 0, r}, 1);
}

void CrowdController::Awake() {
  _distanceToRecruit = _startDistanceToRecruite;
  _distanceToUnrecruit = _startDistanceToUnrecruite;
  if (_mainPoint) _mainPoint->MoveTargetInfo.MaxDistanceToTarget = _distanceToRecruit;
  if (_arrow) _arrow->SetLocalScale(ZoneScale());
  for (const engine::Ref<CustomCharacter>& character : _startEntities) {
    // Start members join whatever their distance and, unlike those recruited in Update, do not
    // widen the radii.
    if (character) AddEntity(character.Get());
  }
}

void CrowdController::Update() {
  if (!_mainPoint || !_mainPoint->MoveTargetInfo.Target) return;
  // The steps come from the starting radii, not the current ones, so growth is linear: a start of
  // 10 with a multiplier of 0.1 adds 1 per recruit, giving 13 after three.
  const float recruitStep = _startDistanceToRecruite * _increasingRecruitRadius;
  const float unrecruitStep = _startDistanceToUnrecruite * _increasingRecruitRadius;
  // A radius changed by one candidate already counts for the next in the same pass. With both
  // radii at 10 and steps of 1, a recruit at 9 lets a later candidate at 10.5 join in the same
  // frame.
  for (size_t i = 0; i < _entities.size(); ++i) {
    CustomCharacter* candidate = _entities[i].Get();
    if (!candidate || !candidate->IsActiveAndEnabled()) continue;
    const engine::Vec3 anchor = _mainPoint->MoveTargetInfo.Target->Position();
    const float distance = glm::distance(candidate->GetTransform().Position(), anchor);
    if (distance > _distanceToUnrecruit) {
      // Beyond the leave radius a non-member stops here, so it cannot join even if the recruit
      // radius is larger.
      if (!HasEntity(candidate) || _customInputHandlers.size() < 2) continue;
      RemoveEntity(candidate, true);
      // Undoes exactly one recruit's growth, so joining and then falling behind returns both radii
      // to their earlier values.
      _distanceToRecruit -= recruitStep;
      _distanceToUnrecruit -= unrecruitStep;
    } else if (distance < _distanceToRecruit && !HasEntity(candidate)) {
      AddEntity(candidate);
      _distanceToRecruit += recruitStep;
      _distanceToUnrecruit += unrecruitStep;
    } else {
      continue;
    }
    _mainPoint->MoveTargetInfo.MaxDistanceToTarget = _distanceToRecruit;
    UpdateArrow();
  }
}

void CrowdController::UpdateArrow() {
  if (!_arrow) return;
  _arrow->SetLocalPosition({0, 0, _distanceToRecruit});
  // With a limit of 4, a radius of 4 scales the arrow to 3.2; at 6 the zone would be 4.8, so the
  // arrow still moves outward but keeps its last scale.
  if (_distanceToRecruit * CorrectionCoefficient < _maxArrowSize) _arrow->SetLocalScale(ZoneScale());
}

void CrowdController::AddEntity(CustomCharacter* character) {
  // Listed before the team changes, so team listeners already find the character among the
  // members.
  _customInputHandlers.emplace_back(character);
  character->SetCharacterTeam(_recruitTeam);
  if (::MoveController* mover = character->MoveController(); mover && _mainPoint) {
    mover->SetTarget(MoveTargetLink(*_mainPoint, _mainPoint->MoveTargetInfo));
  }
  _memberships.push_back(
      {character->Id(), character->OnCharacterKilled.Subscribe(this, &CrowdController::EntityOnOnCharacterKilled),
       character->OnCharacterFinished.Subscribe(this, &CrowdController::EntityOnOnCharacterFinished)});
  OnCrowdCapacityChanged.Invoke(static_cast<int32_t>(_customInputHandlers.size()));
}

void CrowdController::RemoveEntity(CustomCharacter* character, bool isLost) {
  (void)isLost;  // falling behind and dying or finishing leave alike
  auto membership = std::find_if(_memberships.begin(), _memberships.end(),
                                 [character](const Membership& held) { return held.member == character->Id(); });
  // Dropping both subscriptions keeps a member that dies and later finishes from being removed
  // twice. This can run inside the very event being unsubscribed, so the event has to allow that.
  if (membership != _memberships.end()) _memberships.erase(membership);
  // The handler returns this value as its axes, so without the reset the character would keep its
  // last steering input.
  if (::CustomInputHandler* input = character->CustomInputHandler()) input->TargetDirection = {0, 0};
  std::erase(_customInputHandlers, engine::Ref<CustomCharacter>(character));
  character->SetCharacterTeam(::CharacterTeam::None);
  if (::MoveController* mover = character->MoveController()) mover->SetTarget({});
  // The empty event therefore goes out before the capacity event with 0. Update never gets here
  // with the last member, only a death or finish does.
  if (_customInputHandlers.empty()) StopControl();
  OnCrowdCapacityChanged.Invoke(static_cast<int32_t>(_customInputHandlers.size()));
}

bool CrowdController::HasEntity(const CustomCharacter* character) const {
  return std::any_of(_customInputHandlers.begin(), _customInputHandlers.end(),
                     [character](const engine::Ref<CustomCharacter>& member) { return member.Get() == character; });
}

void CrowdController::StopControl() {
  if (_mainPoint) {
    _mainPoint->SetEnabled(false);
    _mainPoint->GetGameObject().SetActive(false);
  }
  OnCrowdEmpty.Invoke();
}

void CrowdController::EntityOnOnCharacterKilled(CharacterBase* character) {
  // The event carries the base type; a character that is not a CustomCharacter is ignored.
  if (auto* member = dynamic_cast<CustomCharacter*>(character)) RemoveEntity(member, false);
}

void CrowdController::EntityOnOnCharacterFinished(CharacterBase* character) {
  if (auto* member = dynamic_cast<CustomCharacter*>(character)) RemoveEntity(member, false);
}
