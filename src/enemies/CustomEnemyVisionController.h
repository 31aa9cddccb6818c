#pragma once
#include "core/IFullInititable.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

class AutoDamageController;
class CustomEnemyVision;

/// Ties a vision cone to a targeting component for an owner that brings
/// enemies up and down explicitly; disposing hides the cone.
class CustomEnemyVisionController : public engine::Behaviour, public IFullInititable {
 public:
  engine::Ref<CustomEnemyVision> _customEnemyVision;
  engine::Ref<AutoDamageController> _autoDamageController;

  void Initialize() override;
  void Dispose() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void AutoDamageControllerOnOnSwitchTargeting(bool isTargeting);

  // Held from Initialize to Dispose; a controller gone before its targeting component takes it along.
  engine::Subscription switchTargeting_;
};
