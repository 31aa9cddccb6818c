#pragma once
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game {

/// The in-game HUD: mission number, team counter, a money bar that advances
/// with every pick-up, and the pause button. While enabled it also turns the
/// team's loss and the finish's win into game states.
class UIGameScreen : public UIBasePopupScreen {
 public:
  /// Money pick-ups of the level: the bar's full count.
  int32_t startMoney = 0;
  /// Pick-ups collected in this level.
  int32_t currentMoney = 0;
  engine::RoutineHandle moneyUpdateC;

  /// What the pause button does.
  static void PressPause();

  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_pauseButton", _pauseButton)("_moneySlider", _moneySlider)("_moneyAddRectTransform", _moneyAddRectTransform);
    f("_moneyAddText", _moneyAddText)("_missionNumberText", _missionNumberText)("_teamCurrentText", _teamCurrentText);
    f("_teamMaxText", _teamMaxText);
  }

 protected:
  void OnBeforeShow() override;
  void Start() override;
  void OnEnable() override;

 private:
  void OnContinueButtonClick();
  void InputSystemOnFocusChanged(bool focused);
  static void Pause();
  void OnFailed();
  void OnComplete();
  void SetInfo();
  void UpdateMoneyInfo(int money);
  engine::Routine UpdateMoneySliderC(int money);
  void UpdateCurrentTeam(int currentTeamCount);

  engine::Ref<engine::Button> _pauseButton;
  engine::Ref<engine::Slider> _moneySlider;
  engine::Ref<engine::RectTransform> _moneyAddRectTransform;
  engine::Ref<engine::Text> _moneyAddText;
  engine::Ref<engine::Text> _missionNumberText;
  engine::Ref<engine::Text> _teamCurrentText;
  engine::Ref<engine::Text> _teamMaxText;
  bool barStarted_ = false;
};

}  // namespace Tallow::UI::Screens::Game
