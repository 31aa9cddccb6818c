#pragma once
#include <vector>

#include "core/IFullInititable.h"
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"

class Crew;
class Player;

/// Watches the player team and acquires the first living member inside the
/// view sector (nearer than the attack distance, within half the field of view
/// of the viewer's forward axis). Distance and angle only: walls do not hide.
class AutoDamageController : public engine::Behaviour, public IFullInititable {
 public:
  engine::Event<bool> OnSwitchTargeting;
  engine::Event<Player*> OnRun;
  engine::Ref<engine::Transform> _currentCharacter;
  float _distanceToAttack = 0;
  float _fovAngle = 90;
  float _delayBetweenAttack = 1;
  engine::Ref<Crew> _crew;
  bool _isFoundTarget = false;
  bool _shouldChangeTarget = false;
  engine::Ref<Player> _targetCharacter;

  /// The player team manager's current members (empty without a manager).
  const std::vector<engine::Ref<Player>>& _enemyTeam() const;
  float FovAngle() const { return _fovAngle; }
  float DistanceToAttack() const { return _distanceToAttack; }

  /// Tests one member, acquiring it when it qualifies and nothing is held.
  bool CheckCharacter(Player* character);

  void Initialize() override;
  void Dispose() override { SetEnabled(false); }

  void Fields(engine::FieldVisitor& f) override {
    f("_currentCharacter", _currentCharacter)("_distanceToAttack", _distanceToAttack)("_fovAngle", _fovAngle);
    f("_delayBetweenAttack", _delayBetweenAttack);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Where the viewer stands and looks.
  struct Sight {
    engine::Vec3 apex;
    engine::Vec3 forward;
  };
  bool CheckCharacter(Player* character, const Sight& sight);
  void Targeting(Player* character);
};
