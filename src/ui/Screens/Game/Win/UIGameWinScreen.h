/*
 * Declares the win popup, whose work is split between the show hooks and one routine. OnBeforeShow
 * fills in the score and hides the buttons, OnAfterShow pops them in, and a click handler banks
 * the money and starts AddedMoney. That routine carries the screen through to the restart of the
 * scene. The references passed to Fields are open to a visitor, while the sequence, the top screen
 * and the spawned particles are run-time state.
 */
#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Screens/Game/UIGameTopScreen.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game::Win {

/// The win screen: team and money score, two buttons that pop in and bank the
/// level's money, a burst of coins into the top bar, then the next level.
class UIGameWinScreen : public UIBasePopupScreen {
 public:
  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_continueButton", _continueButton)("_adsButton", _adsButton)("_teamCountText", _teamCountText);
    f("_moneyText", _moneyText)("_awardMoneyText", _awardMoneyText)("moneyImage", moneyImage);
    f("moneyPanel", moneyPanel)("moneyParticle", moneyParticle);
  }

 protected:
  void OnBeforeShow() override;
  void OnAfterShow() override;
  void Start() override;

 private:
  // Disables both buttons first, then spreads its steps over two waits, so the members it uses are
  // tested again after each one.
  engine::Routine AddedMoney();
  void OnContinueButtonClick();
  void OnAdsButtonClick();
  void HideButtons();
  void ShowButtons();
  void SetScore();
  void DisableButtons();
  void DoTransformScale(engine::Sequence& sequence, engine::Component& component, const engine::Vec3& scale,
                        float delay, float duration, engine::Ease ease);
  void DoTransformScale(engine::Sequence& sequence, engine::Transform& transform, const engine::Vec3& scale,
                        float delay, float duration, engine::Ease ease);
  void SetTransformScale(engine::Component& component, const engine::Vec3& scale);
  void SetTransformScale(engine::Transform& transform, const engine::Vec3& scale);

  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _adsButton;
  engine::Ref<engine::Text> _teamCountText;
  engine::Ref<engine::Text> _moneyText;
  engine::Ref<engine::Text> _awardMoneyText;
  engine::Ref<engine::Image> moneyImage;
  engine::Ref<engine::Transform> moneyPanel;
  // Instantiated under moneyPanel and moved to moneyImage's position when that is set.
  engine::Prefab moneyParticle;
  // Kept as a member so that HideButtons can stop a pop begun by an earlier ShowButtons.
  engine::Sequence _buttonsSequence;
  engine::Ref<UIGameTopScreen> uiGameTopScreen;
  // The burst spawned by AddedMoney; empty until then, and left empty when the prefab or panel is
  // missing.
  engine::Ref<engine::GameObject> particles;
};

}  // namespace Tallow::UI::Screens::Game::Win
