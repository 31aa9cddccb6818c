#pragma once
#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Image.h"

/// The start-up loading screen: creeps a bar forward for two seconds, fills
/// it and loads the game scene.
class Loading : public engine::Behaviour {
 public:
  static constexpr const char* MAIN_SCENE_NAME = "GameScene";

  /// Its fill amount is the bar.
  engine::Ref<engine::Image> loadingBar;
  /// The bar's target value; it grows every frame without bound.
  float loadProgress = 0;

  void Fields(engine::FieldVisitor& f) override { f("loadingBar", loadingBar); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadScene();
};
