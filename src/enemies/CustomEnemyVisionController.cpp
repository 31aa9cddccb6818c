#include "enemies/CustomEnemyVisionController.h"

#include "enemies/AutoDamageController.h"
#include "enemies/CustomEnemyVision.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CustomEnemyVisionController, CustomEnemyVisionController);

void CustomEnemyVisionController::Fields(engine::FieldVisitor& f) {
  f("_customEnemyVision", _customEnemyVision)("_autoDamageController", _autoDamageController);
}

void CustomEnemyVisionController::Initialize() {
  if (_autoDamageController) {
    switchTargeting_ = _autoDamageController->OnSwitchTargeting.Subscribe(
        this, &CustomEnemyVisionController::AutoDamageControllerOnOnSwitchTargeting);
  }
}

void CustomEnemyVisionController::Dispose() {
  switchTargeting_.Reset();
  // Deactivating the cone also drops its own subscription.
  if (_customEnemyVision) _customEnemyVision->GetGameObject().SetActive(false);
}

// The controller only keeps the link; the cone reacts through its own subscription.
void CustomEnemyVisionController::AutoDamageControllerOnOnSwitchTargeting(bool) {}
