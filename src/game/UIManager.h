#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// A panel for testing: buttons that step the stored level number and jump
/// between the game-scene variants, and a label with the level number.
class UIManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> leftButton;
  engine::Ref<engine::Button> rightButton;
  engine::Ref<engine::Button> anotherLeftButton;
  engine::Ref<engine::Button> anotherRightButton;
  engine::Ref<engine::Text> levelText;

  void LoadLeftLevel();
  void LoadRightLevel();
  void LoadLeftScene();
  void LoadRightScene();
  void ChangeLevelText();

  void Fields(engine::FieldVisitor& f) override {
    f("leftButton", leftButton)("rightButton", rightButton)("anotherLeftButton", anotherLeftButton);
    f("anotherRightButton", anotherRightButton)("levelText", levelText);
  }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  std::vector<engine::Subscription> clicks_;  // the buttons' handlers, held while the panel lives
};
