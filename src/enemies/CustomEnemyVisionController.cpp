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
    _autoDamageController->OnSwitchTargeting.Add(this,
                                                 &CustomEnemyVisionController::AutoDamageControllerOnOnSwitchTargeting);
  }
}

void CustomEnemyVisionController::Dispose() {
  Unsubscribe();
  // Deactivating the cone also drops its own subscription.
  if (_customEnemyVision) _customEnemyVision->GetGameObject().SetActive(false);
}

// A controller gone before its targeting component must not stay subscribed to it.
void CustomEnemyVisionController::OnDestroy() { Unsubscribe(); }

void CustomEnemyVisionController::Unsubscribe() {
  if (_autoDamageController) {
    _autoDamageController->OnSwitchTargeting.Remove(
        this, &CustomEnemyVisionController::AutoDamageControllerOnOnSwitchTargeting);
  }
}

// The controller only keeps the link; the cone reacts through its own subscription.
void CustomEnemyVisionController::AutoDamageControllerOnOnSwitchTargeting(bool) {}
