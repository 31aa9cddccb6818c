/*
 * Checks the base screens' show and hide cycle and the toggle switch on their own, with small
 * hand-built objects in place of the game's scene. A pop-up screen moves from NONE or CLOSE
 * through OPENING to OPEN and back through CLOSING, waiting one second and then fading for half a
 * second, while a plain screen switches at once. Each screen sits on a root above its content, and
 * its events and hooks are noted in order so that tests can compare whole sequences. The toggle
 * tests build a switch from template data and follow its state, knob and images.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "ui/Components/UIToggler.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace {

using namespace engine;
using Tallow::UI::Components::UIToggler;
using Tallow::UI::Screens::EScreenState;
using Tallow::UI::Screens::UIBasePopupScreen;
using Tallow::UI::Screens::UIBaseScreen;

// Used to stop just short of a fade's end and then step over it.
constexpr double kFrame = 1.0 / 60.0;

/// A pop-up screen that notes which of its hooks ran, as a derived screen's overrides would.
class NotedPopupScreen : public UIBasePopupScreen {
 public:
  std::vector<std::string> hooks;
  // Fills in the fields that would otherwise come from template data; it has to run before the
  // screen is shown or hidden.
  void Wire(GameObject* content, CanvasGroup* group) {
    _gameObject = content;
    _canvasGroup = group;
  }

 protected:
  void OnAfterShow() override {
    // The base hook runs first, so a note here also means that the base step has finished.
    UIBasePopupScreen::OnAfterShow();
    hooks.push_back("AfterShow");
  }
  void OnAfterHide() override {
    UIBasePopupScreen::OnAfterHide();
    hooks.push_back("AfterHide");
  }
};

// Has no canvas group to fade, which is why its changes are immediate.
class PlainScreen : public UIBaseScreen {
 public:
  void Wire(GameObject* content) { _gameObject = content; }
};

class ScreenFrameworkTest : public testing_support::UiFixture {
 protected:
  /// A screen above its content, the content with a canvas group at `alpha`.
  template <class Screen>
  Screen* MakeScreen(float alpha, bool active) {
    // The screen component goes on the root and not on the content, because hiding switches the
    // content off and the screen itself has to stay active to be shown again.
    GameObject* root = Create("Screen", &Canvas()->GetTransform());
    content_ = Create("Content", &root->GetTransform());
    group_ = content_->AddComponent<CanvasGroup>();
    group_->SetAlpha(alpha);
    content_->SetActive(active);
    auto* screen = root->AddComponent<Screen>();
    // The two screens take different Wire arguments. With if constexpr the branch not chosen is
    // not instantiated, so neither type needs the other's signature.
    if constexpr (std::is_same_v<Screen, PlainScreen>) {
      screen->Wire(content_);
    } else {
      screen->Wire(content_, group_);
    }
    // Events from every screen made in a test land in the same list, so a test that makes several
    // has to clear it in between.
    screen->onBeforeShow.Add(this, [this] { events_.push_back("onBeforeShow"); });
    screen->onAfterShow.Add(this, [this] { events_.push_back("onAfterShow"); });
    screen->onBeforeHide.Add(this, [this] { events_.push_back("onBeforeHide"); });
    screen->onAfterHide.Add(this, [this] { events_.push_back("onAfterHide"); });
    return screen;
  }
  using Events = std::vector<std::string>;

  // These two point to the content and group of the screen made last; another MakeScreen call
  // replaces them.
  GameObject* content_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Events events_;
};

TEST_F(ScreenFrameworkTest, UntouchedScreenOpensOnlyWhenForcedAndCallsBackAfterOneAndAHalfSeconds) {
  NotedPopupScreen* screen = MakeScreen<NotedPopupScreen>(0, false);
  // From NONE an unforced show is ignored completely: no state change and no event.
  screen->Show(false);
  EXPECT_EQ(screen->ScreenState(), EScreenState::NONE);
  EXPECT_TRUE(events_.empty());

  screen->Show(true);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPENING);
  EXPECT_TRUE(content_->ActiveSelf());
  EXPECT_EQ(events_, Events{"onBeforeShow"});
  EXPECT_TRUE(screen->CanClose());

  // 58 frames, two short of the one-second delay, so the alpha must not have moved.
  StepSeconds(1.0 - 2 * kFrame);
  EXPECT_EQ(group_->Alpha(), 0.0f) << "the fade waits out its delay";
  // Now at about 1.467 s, two frames before the end at 1.5 s: nearly opaque, but still OPENING.
  StepSeconds(0.5);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPENING);
  EXPECT_GT(group_->Alpha(), 0.9f);
  EXPECT_LT(group_->Alpha(), 1.0f);
  // Three frames pass the end at 1.5 s, so the state, the event and the hook all change within
  // them.
  Step(3);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPEN);
  EXPECT_EQ(group_->Alpha(), 1.0f);
  EXPECT_EQ(events_, (Events{"onBeforeShow", "onAfterShow"}));
  EXPECT_EQ(screen->hooks, Events{"AfterShow"}) << "the most derived hook runs when the fade ends";

  screen->Show(false);  // already open
  // Two seconds, longer than a whole fade, so a show wrongly started again would have added events
  // by now.
  Step(120);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(ScreenFrameworkTest, HidingFadesOutThenSwitchesTheContentOff) {
  // The forced pass hides a screen that is still in NONE; the unforced one has to open it first,
  // because only an opened screen can be hidden without force.
  for (bool force : {true, false}) {
    NotedPopupScreen* screen = MakeScreen<NotedPopupScreen>(1, true);
    if (!force) {
      screen->Hide(false);  // a screen never shown cannot close unforced
      EXPECT_EQ(screen->ScreenState(), EScreenState::NONE);
      screen->Show(true);
      StepSeconds(1.6);
      // Drops the events of the opening, so that both passes end with the same two entries.
      events_.clear();
    }
    screen->Hide(force);
    EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSING);
    EXPECT_TRUE(screen->CanOpen());
    // Stops two frames before the end; the three frames stepped later go past it.
    StepSeconds(1.5 - 2 * kFrame);
    EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSING);
    EXPECT_TRUE(content_->ActiveSelf()) << "it stays active while it fades";
    Step(3);
    EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(content_->ActiveSelf());
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_EQ(events_, (Events{"onBeforeHide", "onAfterHide"}));
    events_.clear();
  }
}

TEST_F(ScreenFrameworkTest, ReversingAFadeMidwayStartsFromTheAlphaReached) {
  NotedPopupScreen* screen = MakeScreen<NotedPopupScreen>(0, false);
  // A forced hide takes the screen from NONE to CLOSE, from where an unforced show is accepted.
  screen->Hide(true);
  StepSeconds(1.6);
  ASSERT_EQ(screen->ScreenState(), EScreenState::CLOSE);

  screen->Show(false);
  // One second of delay plus 0.25 s of the half-second fade, so the alpha is caught about half
  // way.
  StepSeconds(1.25);
  const float reached = group_->Alpha();
  EXPECT_GT(reached, 0.3f);
  EXPECT_LT(reached, 0.9f);

  screen->Hide(false);
  EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSING);
  // Still inside the hide's own one-second delay. Any change in alpha here would come from the
  // show that should have stopped.
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(group_->Alpha(), reached) << "the interrupted fade stops where it is";
  StepSeconds(0.7);
  EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSE);
  EXPECT_EQ(group_->Alpha(), 0.0f);
  // The first entry is from the forced hide at the start, the second from the hide just finished.
  EXPECT_EQ(screen->hooks, (Events{"AfterHide", "AfterHide"})) << "the show's completion never ran";

  screen->Show(false);
  StepSeconds(1.25);
  screen->Hide(false);
  // Called in the same frame as the hide, so two fades are cancelled in a row and only the third
  // may finish.
  screen->Show(false);  // turned round twice: the last fade wins
  StepSeconds(1.6);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPEN);
  EXPECT_EQ(group_->Alpha(), 1.0f);
}

TEST_F(ScreenFrameworkTest, ImmediateShowStopsARunningFade) {
  NotedPopupScreen* screen = MakeScreen<NotedPopupScreen>(1, true);
  screen->Hide(true);
  StepSeconds(0.5);
  // True as the second argument makes Show immediate. Hide uses its second argument the other way
  // round: false makes it immediate, as below.
  screen->Show(false, true);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPEN);
  EXPECT_EQ(group_->Alpha(), 1.0f);
  // The hide had run for 0.5 s of its 1.5 s, so two more seconds would be ample for it to close
  // the screen.
  StepSeconds(2);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPEN) << "the old hide must not close it later";
  EXPECT_TRUE(content_->ActiveSelf());

  screen->Hide(false, false);
  EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSE);
  EXPECT_FALSE(content_->ActiveSelf());
}

TEST_F(ScreenFrameworkTest, PlainScreenShowsAndHidesAtOnce) {
  PlainScreen* screen = MakeScreen<PlainScreen>(1, false);
  // The need for force out of NONE holds for plain screens as well.
  screen->Show(false);
  EXPECT_EQ(screen->ScreenState(), EScreenState::NONE);
  screen->Show(true);
  EXPECT_EQ(screen->ScreenState(), EScreenState::OPEN);
  EXPECT_TRUE(content_->ActiveSelf());
  // Showing an open screen adds no events, which is why the list below has only four entries.
  screen->Show(false);
  screen->Hide(false);
  EXPECT_EQ(screen->ScreenState(), EScreenState::CLOSE);
  EXPECT_FALSE(content_->ActiveSelf());
  EXPECT_EQ(events_, (Events{"onBeforeShow", "onAfterShow", "onBeforeHide", "onAfterHide"}));
}

// Builds a fresh switch for each test, starting in the off state with no recorded changes.
class UITogglerTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    // Built from data, as the pause screen's switches are.
    GameObject* root = TemplateLoader::ParseTemplate(World(), R"({
      "id": "toggle", "name": "Toggle",
      "components": [{"type": "RectTransform", "sizeDelta": [200, 96]}, {"type": "Image"}, {"type": "Button"},
                     {"type": "UIToggler", "_button": "@toggle", "_pointTransform": "@toggle/Knob",
                      "_offPosiiton": [-52, 0], "_onPosiiton": [52, 0],
                      "_offGraphic": "@toggle/Off", "_onGraphic": "@toggle/On"}],
      "children": [
        {"name": "Off", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "On", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})",
                                                     "toggle.json");
    // The parsed object is only the pattern. The lookups below go through the instance, whose
    // parts are the ones that move and fade.
    GameObject* toggle = World().Instantiate(*root, &Canvas()->GetTransform());
    toggler_ = toggle->GetComponent<UIToggler>();
    button_ = toggle->GetComponent<Button>();
    knob_ = toggle->GetTransform().Find("Knob")->GetGameObject().GetComponent<RectTransform>();
    off_ = toggle->GetTransform().Find("Off")->GetGameObject().GetComponent<Image>();
    on_ = toggle->GetTransform().Find("On")->GetGameObject().GetComponent<Image>();
    // Added after the instance exists, so anything reported while it was being built is not in the
    // list.
    toggler_->onState.Add(this, [this](bool state) { states_.push_back(state); });
  }

  UIToggler* toggler_ = nullptr;
  Button* button_ = nullptr;
  RectTransform* knob_ = nullptr;
  Image* off_ = nullptr;
  Image* on_ = nullptr;
  std::vector<bool> states_;
};

TEST_F(UITogglerTest, SetStateChangesOnlyOnChangeOrWhenForced) {
  // The arguments are the new state, whether to animate, and whether to force. Without animation
  // the knob and both images are in place when the call returns.
  toggler_->SetState(true, false, false);
  EXPECT_TRUE(toggler_->State());
  EXPECT_EQ(knob_->AnchoredPosition(), Vec2(52, 0));
  EXPECT_EQ(on_->GetColor().a, 1.0f);
  EXPECT_EQ(off_->GetColor().a, 0.0f);
  EXPECT_EQ(states_, std::vector<bool>{true});

  toggler_->SetState(true, false, false);
  EXPECT_EQ(states_.size(), 1u) << "already on: nothing fires";
  // Force repeats the report and the placement even though the state is the same.
  toggler_->SetState(true, false, true);
  EXPECT_EQ(states_, (std::vector<bool>{true, true}));
  // Answers for the state asked about, not the current one: the switch is on here, yet the off
  // position is returned.
  EXPECT_EQ(toggler_->GetPosition(false), Vec2(-52, 0));
}

TEST_F(UITogglerTest, AnimatedSwitchSlidesAndFadesOverHalfASecond) {
  toggler_->SetState(true, false, false);
  toggler_->SetState(false, true, false);
  EXPECT_FALSE(toggler_->State()) << "the state is written at once";
  // Half of the half-second slide, so the knob and the image have to be strictly between their end
  // values.
  StepSeconds(0.25);
  EXPECT_GT(knob_->AnchoredPosition().x, -52.0f);
  EXPECT_LT(knob_->AnchoredPosition().x, 52.0f);
  EXPECT_GT(off_->GetColor().a, 0.0f);
  EXPECT_LT(off_->GetColor().a, 1.0f);
  // 0.55 s in total, just past the end, where the values must be exact and not merely close.
  StepSeconds(0.3);
  EXPECT_EQ(knob_->AnchoredPosition(), Vec2(-52, 0));
  EXPECT_EQ(off_->GetColor().a, 1.0f);
  EXPECT_EQ(on_->GetColor().a, 0.0f);

  toggler_->SetState(true, true, false);
  StepSeconds(0.25);
  // Cuts off a slide towards on at its half-way point. If that slide kept running, the knob would
  // be at x = 52 after the next half second instead of -52.
  toggler_->SetState(false, false, false);  // an immediate set stops the slide
  StepSeconds(0.5);
  EXPECT_EQ(knob_->AnchoredPosition(), Vec2(-52, 0));
}

TEST_F(UITogglerTest, ClickOnlyReportsAndOnClickReplacesTheListeners) {
  // A click is only passed on; whoever listens decides whether to call SetState.
  button_->onClick.Invoke();
  EXPECT_FALSE(toggler_->State());
  EXPECT_TRUE(states_.empty());

  int earlier = 0;
  int replacement = 0;
  toggler_->onClick.Add(this, [&] { ++earlier; });
  button_->onClick.Invoke();
  // Clears the listeners already added before adding its own. The first click has counted earlier
  // once, and the second reaches only the replacement.
  toggler_->OnClick([&] { ++replacement; });
  button_->onClick.Invoke();
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(replacement, 1);
  // Works in the same way for state changes, so the recorder added in SetUp no longer hears the
  // change that follows.
  toggler_->OnState([](bool) {});
  toggler_->SetState(true, false, false);
  EXPECT_TRUE(states_.empty()) << "OnState dropped the earlier subscriber";
}

}  // namespace
