/*
 * Checks that a key press clicks a button only when a pointer tap could reach it. A shortcut
 * button is a square image carrying a Button and a ButtonShortcut; its clicks land by name in a
 * journal, which the tests compare after tapping keys. Covering, fading or disabling a button must
 * each stop its shortcut. Reports of unknown key names are read back from stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;

class ButtonShortcutTest : public testing_support::UiFixture {
 protected:
  /// A square button at `position` whose clicks go into the journal.
  ButtonShortcut* ShortcutButton(const char* name, const Vec2& position, std::vector<std::string> keys,
                                 Transform* parent = nullptr) {
    Image* face = Square(name, position, 200, parent);
    auto* button = face->GetGameObject().AddComponent<Button>();
    // The lambda keeps the pointer, not a copy of the text, so the name must outlive the button;
    // the tests pass string literals.
    button->onClick.Add(this, [this, name] { clicks_.push_back(name); });
    auto* shortcut = face->GetGameObject().AddComponent<ButtonShortcut>();
    shortcut->keys = std::move(keys);
    return shortcut;
  }
  void Tap(KeyCode key) {
    // Down and up both come before the frame, so a tap shorter than a frame must still count as a
    // press.
    Pointer().SetKey(key, true);
    Pointer().SetKey(key, false);
    Step();
  }

  std::vector<std::string> clicks_;
};

TEST_F(ButtonShortcutTest, APressClicksOneButtonThatATapCouldReach) {
  ShortcutButton("Open", {-300, 0}, {"Escape"});
  Step();
  Tap(KeyCode::Escape);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Open"}));
  ShortcutButton("Other", {300, 0}, {"Escape"});
  Step();
  Tap(KeyCode::Escape);
  EXPECT_EQ(clicks_.size(), 2u) << "two buttons on one key: a press clicks only one of them";
  World().Find("Other")->SetActive(false);

  // A popup over it: the same key now reaches only the popup's button, once per press.
  engine::Canvas* popup = MakeCanvas("Popup", 5);
  // 2000 units span the whole 1080 x 1920 reference, so Open, which also listens to Escape, is
  // covered.
  Square("Backdrop", {0, 0}, 2000, &popup->GetTransform());
  ShortcutButton("Close", {300, 0}, {"Escape", "Return"}, &popup->GetTransform());
  Step();
  clicks_.clear();
  Tap(KeyCode::Escape);
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Close", "Close"}));

  // Faded out (a screen still popping in) or not interactable: no click.
  auto* group = popup->GetGameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Step();
  clicks_.clear();
  // Return is bound to Close alone, so a click here could only come from the popup.
  Tap(KeyCode::Return);
  EXPECT_TRUE(clicks_.empty());
  group->SetAlpha(1);
  World().Find("Close")->GetComponent<Button>()->SetInteractable(false);
  Step();
  Tap(KeyCode::Return);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ButtonShortcutTest, AnUnknownNameIsReportedNamingTheObjectAndTheField) {
  testing::internal::CaptureStderr();
  ShortcutButton("Pause", {0, 0}, {"Esc"})->gamepadButtons = {"Triangle"};
  Step();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("\"Pause\": unknown key \"Esc\" in keys"), std::string::npos) << errors;
  EXPECT_NE(errors.find("unknown gamepad button \"Triangle\" in gamepadButtons"), std::string::npos) << errors;
}

}  // namespace
