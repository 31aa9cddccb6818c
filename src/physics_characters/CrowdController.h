#pragma once
#include <cstdint>
#include <vector>

#include "core/IFullInititable.h"
#include "crowd/CrowdMoveController.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "physics_characters/CharacterSelectionInfo.h"
#include "physics_characters/CharacterTeam.h"
#include "physics_characters/CustomCharacter.h"
#include "physics_characters/MeshInfo.h"

/// Groups custom characters into a crowd that follows one crowd anchor.
/// Candidates that come within the recruit radius of the anchor join and widen
/// the radii; members beyond the leave radius drop out and narrow them, except
/// the last one. Members share the anchor's move target, whose maximum
/// distance is kept at the recruit radius. When the last member dies or
/// finishes, the anchor is switched off and the crowd reports that it is empty.
class CrowdController : public engine::Behaviour, public IFullInititable {
 public:
  /// Ratio of the zone scale to the recruit radius.
  static constexpr float CorrectionCoefficient = 0.8f;

  /// Raised with the member count after every add or remove.
  engine::Event<int32_t> OnCrowdCapacityChanged;
  engine::Event<> OnCrowdEmpty;
  ::CharacterTeam _recruitTeam = ::CharacterTeam::Player;
  /// The crowd anchor; its move target is the one the members share.
  engine::Ref<::CrowdMoveController> _mainPoint;
  /// Candidates, watched every frame.
  std::vector<engine::Ref<CustomCharacter>> _entities;
  /// Members from creation on.
  std::vector<engine::Ref<CustomCharacter>> _startEntities;
  float _startDistanceToRecruite = 10;
  float _startDistanceToUnrecruite = 10;
  /// Multiplier of the radii's growth step.
  float _increasingRecruitRadius = 1;
  MeshInfo _freeMeshInfo;
  MeshInfo _recruitedMeshInfo;
  engine::Ref<engine::Transform> _zone;
  /// Moved to the recruit radius along its parent's forward axis.
  engine::Ref<engine::Transform> _arrow;
  /// The arrow's scale follows the zone only while the zone is smaller than this.
  float _maxArrowSize = 4;
  CharacterSelectionInfo _addCharacterSelectionInfo;
  CharacterSelectionInfo _removeCharacterSelectionInfo;
  float _cameraOffsetPerOneCharacter = 1;
  /// The members, in joining order.
  std::vector<engine::Ref<CustomCharacter>> _customInputHandlers;
  float _distanceToRecruit = 0;
  float _distanceToUnrecruit = 0;

  const std::vector<engine::Ref<CustomCharacter>>& CustomInputHandlers() const { return _customInputHandlers; }
  ::CrowdMoveController* CrowdMoveController() const { return _mainPoint.Get(); }
  float CameraAdditionalOffset() const;

  void Initialize() override {}
  void Dispose() override {}

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 ZoneScale() const;
  void AddEntity(CustomCharacter* character);
  void RemoveEntity(CustomCharacter* character, bool isLost);
  bool HasEntity(const CustomCharacter* character) const;
  void StopControl();
  void UpdateArrow();
  void EntityOnOnCharacterKilled(CharacterBase* character);
  void EntityOnOnCharacterFinished(CharacterBase* character);

  /// A member's death and finish handlers, held while it belongs to the crowd.
  struct Membership {
    engine::ObjectId member;
    engine::Subscription killed;
    engine::Subscription finished;
  };
  std::vector<Membership> _memberships;
};
