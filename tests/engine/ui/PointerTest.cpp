/*
 * Checks which UI element a screen point hits and which objects then hear the pointer events.
 * Tests place squares in canvas units, turn the same units into pixels with Pixels, and either ask
 * the UI system for a raycast directly or drive the input system and step a frame. PointerProbe
 * components append what they hear to the fixture's one journal, so a single comparison covers the
 * receiver, the event and the order. The button test counts clicks through onClick instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

namespace {

using namespace engine;

/// Writes every pointer event it hears into a shared journal, as "<object>.<Event>".
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  // Not owned, and Note dereferences it unchecked, so it must be set before the first event
  // arrives; Target does this right after adding the probe.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }

 private:
  void Note(const char* event) { journal->push_back(GetGameObject().Name() + "." + event); }
};

class PointerTest : public testing_support::UiFixture {
 protected:
  /// A square of 200 units (100 pixels) that records what it hears.
  Image* Target(const char* name, const Vec2& position, Transform* parent = nullptr) {
    Image* image = Square(name, position, 200, parent);
    image->GetGameObject().AddComponent<PointerProbe>()->journal = &journal_;
    return image;
  }
  // The 540 x 960 screen shows the 1080 x 1920 reference at half scale, with its centre at (270,
  // 480). For example {-300, 0} becomes (120, 480). The constants hold only while the fixture's
  // screen size stays as its constructor sets it.
  static Vec2 Pixels(const Vec2& unitsFromCentre) { return Vec2{270, 480} + unitsFromCentre * 0.5f; }

  // Keeps growing through a test, so a test that checks several gestures clears it in between.
  std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

TEST_F(PointerTest, TopmostElementUnderThePointerIsHit) {
  Image* below = Target("Below", {0, 0});
  Image* above = Target("Above", {100, 0});  // later sibling: drawn over Below
  Step();
  // Below spans x from -100 to 100 and Above from 0 to 200: 50 lies in both, -80 only in Below,
  // and 400 in neither.
  EXPECT_EQ(Ui().Raycast(Pixels({50, 0})), above);
  EXPECT_EQ(Ui().Raycast(Pixels({-80, 0})), below);
  EXPECT_EQ(Ui().Raycast(Pixels({400, 0})), nullptr);
  EXPECT_EQ(Ui().RaycastAll(Pixels({50, 0})), (std::vector<Graphic*>{above, below}));

  // A canvas with a higher sorting order is above everything on a lower one.
  engine::Canvas* popup = MakeCanvas("Popup", 5);
  Image* cover = Target("Cover", {0, 0}, &popup->GetTransform());
  EXPECT_EQ(Ui().Raycast(Pixels({50, 0})), cover);

  // Only the topmost element may hear the tap, so the exact comparison also proves that Above and
  // Below stay silent.
  PressAt(Pixels({50, 0}));
  ReleaseAt(Pixels({50, 0}));
  EXPECT_EQ(journal_, (Journal{"Cover.Down", "Cover.Up", "Cover.Click"}));
}

TEST_F(PointerTest, WhichCanvasIsOnTopFollowsItsOrderAndItsParentAfterAFrame) {
  // Handed to each row's change, because the rows are written before their canvases exist; the
  // loop makes a fresh pair for every row.
  struct Canvases {
    engine::Canvas* base;
    engine::Canvas* popup;
  };
  auto underDisabledFrame = [this](Canvases& c) {
    engine::Canvas* frame = MakeCanvas("Frame", -1);
    frame->SetEnabled(false);
    c.popup->GetTransform().SetParent(&frame->GetTransform(), false);
    return frame;
  };
  const struct {
    const char* change;
    std::function<void(Canvases&)> apply;
    const char* hits;  // topmost first
  } cases[] = {
      {"nothing", [](Canvases&) {}, "OnPopup OnBase "},
      {"base sorted higher", [](Canvases& c) { c.base->SetSortingOrder(9); }, "OnBase OnPopup "},
      {"popup enabled again",
       [this](Canvases& c) {
         // The frame in between lets the disabled state take effect; without it both switches
         // would fall between the same two frames and the row would test nothing more than
         // "nothing" does.
         c.popup->SetEnabled(false);
         Step();
         c.popup->SetEnabled(true);
       },
       "OnPopup OnBase "},
      {"popup disabled", [](Canvases& c) { c.popup->SetEnabled(false); }, "OnBase "},
      // Inside the popup's tree the base canvas is an element, drawn after the popup's own image.
      {"base moved into the popup",
       [](Canvases& c) { c.base->GetTransform().SetParent(&c.popup->GetTransform(), false); }, "OnBase OnPopup "},
      // Under a disabled canvas the popup is part of a tree that is not drawn.
      {"popup under a disabled canvas", [&](Canvases& c) { underDisabledFrame(c); }, "OnBase "},
      {"disabled canvas above the popup destroyed",
       [&](Canvases& c) {
         engine::Canvas* frame = underDisabledFrame(c);
         // One frame runs with the popup nested, so the destruction is a real change back. What is
         // destroyed is the canvas component: the popup stays a child of the Frame object and must
         // still be hit.
         Step();
         World().Destroy(frame);  // the popup is a canvas of its own again
       },
       "OnPopup OnBase "},
  };
  for (const auto& c : cases) {
    Canvases canvases{MakeCanvas("Base", 0), MakeCanvas("Popup", 5)};
    Target("OnBase", {0, 0}, &canvases.base->GetTransform());
    Target("OnPopup", {0, 0}, &canvases.popup->GetTransform());
    // The change is applied to canvases that have already been through a frame, so a row tests an
    // update and not just the first setup.
    Step();
    c.apply(canvases);
    Step();
    std::string hits;
    // Each name is followed by a space, the last one too, which is why the expected strings end in
    // one.
    for (const Graphic* hit : Ui().RaycastAll(Pixels({0, 0}))) hits += hit->GetGameObject().Name() + " ";
    EXPECT_EQ(hits, c.hits) << c.change;
    // Roots are looked up after the change, since a row may have reparented a canvas. With the
    // base inside the popup both lookups give the same object, and the set keeps it from being
    // destroyed twice. Leftovers would be hit in the next row.
    const std::set<GameObject*> roots{&canvases.base->GetTransform().Root()->GetGameObject(),
                                      &canvases.popup->GetTransform().Root()->GetGameObject()};
    for (GameObject* root : roots) World().DestroyImmediate(root);
  }
}

TEST_F(PointerTest, HiddenOrPassThroughGroupsAndPlainGraphicsAreNotHit) {
  Image* below = Target("Below", {0, 0});
  // Anchored to the canvas corners with no extra size, the panel fills the canvas, so InGroup is
  // centred over Below. It has no graphic of its own to be hit.
  RectTransform* panel = Element("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
  Image* inGroup = Target("InGroup", {0, 0}, &panel->GetTransform());
  const Vec2 centre = Pixels({0, 0});
  EXPECT_EQ(Ui().Raycast(centre), inGroup);

  struct Case {
    const char* what;
    float alpha;
    bool blocksRaycasts;
    Graphic* expected;
  };
  const Case cases[] = {
      {"visible group", 1, true, inGroup},
      {"faded but not gone", 0.05f, true, inGroup},
      {"alpha 0", 0, true, below},
      {"not blocking raycasts", 1, false, below},
  };
  for (const Case& c : cases) {
    // Both settings are written for every row so none carries over, and no frame is stepped before
    // the raycast: the new values must count at once.
    group->SetAlpha(c.alpha);
    group->SetBlocksRaycasts(c.blocksRaycasts);
    EXPECT_EQ(Ui().Raycast(centre), c.expected) << c.what;
  }

  // The last row left the group letting rays through, which would hide the effect of the
  // per-graphic settings below.
  group->SetAlpha(1);
  group->SetBlocksRaycasts(true);
  inGroup->SetRaycastTarget(false);
  EXPECT_EQ(Ui().Raycast(centre), below) << "not a raycast target";
  inGroup->SetRaycastTarget(true);
  inGroup->SetColor({1, 1, 1, 0});
  EXPECT_EQ(Ui().Raycast(centre), inGroup) << "a transparent colour still catches the pointer";
  inGroup->GetGameObject().SetActive(false);
  EXPECT_EQ(Ui().Raycast(centre), below) << "inactive";

  group->SetAlpha(0);
  TapAt(centre);
  EXPECT_EQ(journal_, (Journal{"Below.Down", "Below.Up", "Below.Click"}));
}

TEST_F(PointerTest, ScaledElementsCatchThePointerOnlyWhereTheyAreDrawn) {
  Image* below = Target("Below", {0, 0});
  RectTransform* panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Image* target = Target("Target", {0, 0}, &panel->GetTransform());
  Transform& own = target->GetTransform();
  Transform& parent = panel->GetTransform();

  // Points at these distances (units) from the centre, against a square 200 units across at full scale.
  const float offsets[] = {0, 30, 80};
  struct Case {
    const char* what;
    float scale;
    bool hits[3];
  };
  // Half the drawn width is 100 times the scale: 1 unit at "tiny", 50 at "half", 100 at "full". So
  // 30 misses at tiny and hits at half, while 80 hits only at full. At zero even the exact centre
  // misses.
  const Case cases[] = {
      {"zero", 0, {false, false, false}},
      {"tiny", 0.01f, {true, false, false}},
      {"half", 0.5f, {true, true, false}},
      {"full", 1, {true, true, true}},
  };
  for (Transform* scaled : {&own, &parent}) {
    const char* which = scaled == &own ? "own scale " : "parent scale ";
    for (const Case& c : cases) {
      // Both scales go back to one first, or the value left on the other transform would multiply
      // into this case.
      own.SetLocalScale({1, 1, 1});
      parent.SetLocalScale({1, 1, 1});
      scaled->SetLocalScale({c.scale, c.scale, 1});
      for (size_t i = 0; i < std::size(offsets); ++i) {
        // Below is never scaled and reaches 100 units out, so it catches every offset the target
        // misses.
        EXPECT_EQ(Ui().Raycast(Pixels({offsets[i], 0})), c.hits[i] ? target : below)
            << which << c.what << " at " << offsets[i];
      }
    }
  }
  // Half of a half leaves a quarter: the target reaches 25 units from the centre, between the two
  // points tested.
  own.SetLocalScale({0.5f, 0.5f, 1});
  parent.SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(Ui().Raycast(Pixels({30, 0})), below) << "both scales apply";
  EXPECT_EQ(Ui().Raycast(Pixels({20, 0})), target) << "both scales apply";

  // A tap on a button still scaled to nothing goes to what is drawn there.
  own.SetLocalScale({0, 0, 1});
  parent.SetLocalScale({1, 1, 1});
  TapAt(Pixels({0, 0}));
  EXPECT_EQ(journal_, (Journal{"Below.Down", "Below.Up", "Below.Click"}));
}

TEST_F(PointerTest, UpGoesToThePressedElementAndClickNeedsTheReleaseOverIt) {
  Target("Left", {-300, 0});
  Target("Right", {300, 0});
  struct Case {
    const char* what;
    Vec2 press, release;
    Journal expected;
  };
  // Left covers x from -400 to -200 and Right from 200 to 400, both within 100 units of the centre
  // line, so a y of 700 is over neither. The first row moves slightly between press and release,
  // which must still click.
  const Case cases[] = {
      {"press and release inside", {-300, 0}, {-290, 10}, {"Left.Down", "Left.Up", "Left.Click"}},
      {"released over another element", {-300, 0}, {300, 0}, {"Left.Down", "Left.Up"}},
      {"released over nothing", {-300, 0}, {0, 700}, {"Left.Down", "Left.Up"}},
      {"pressed over nothing", {0, 700}, {300, 0}, {}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    PressAt(Pixels(c.press));
    // Runs a frame with the button held over the new spot, so the release comes after a drag and
    // not together with the jump.
    MoveTo(Pixels(c.release));
    ReleaseAt(Pixels(c.release));
    EXPECT_EQ(journal_, c.expected) << c.what;
  }

  // Down and up between two frames still arrive as a press followed by a release.
  journal_.clear();
  // All three calls come before one Step, so the pointer is already up when the frame runs. Code
  // that looked only at the final state would miss the press.
  Pointer().SetPointerPosition(Pixels({300, 0}));
  Pointer().SetPointerDown(true);
  Pointer().SetPointerDown(false);
  Step();
  EXPECT_EQ(journal_, (Journal{"Right.Down", "Right.Up", "Right.Click"}));
}

TEST_F(PointerTest, EventsReachTheNearestParentThatHandlesThem) {
  Image* card = Target("Card", {0, 0});
  Image* icon = Square("Icon", {0, 0}, 50, &card->GetTransform());  // no handler of its own
  EXPECT_EQ(Ui().Raycast(Pixels({0, 0})), icon);
  TapAt(Pixels({0, 0}));
  EXPECT_EQ(journal_, (Journal{"Card.Down", "Card.Up", "Card.Click"}));

  journal_.clear();
  // The icon is still hit, but the only handler above it is now off and no other parent takes its
  // place.
  card->GetComponent<PointerProbe>()->SetEnabled(false);
  TapAt(Pixels({0, 0}));
  EXPECT_TRUE(journal_.empty()) << "a disabled handler hears nothing";
}

TEST_F(PointerTest, ButtonClicksOnlyOnPressAndReleaseInsideWhileUsable) {
  Image* image = Square("Button", {0, 0}, 300);
  auto* button = image->GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add(this, [&clicks] { ++clicks; });
  const Vec2 inside = Pixels({0, 0});
  const Vec2 outside = Pixels({0, 600});

  PressAt(inside);
  EXPECT_TRUE(button->IsPressed());
  // A default Color is the resting tint, so the press must change it and the release must bring it
  // back.
  EXPECT_NE(image->Tint(), Color{}) << "pressed look";
  ReleaseAt(inside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->Tint(), Color{});

  // The count is never reset: it stays at the 1 from the first click through every refused attempt
  // below.
  PressAt(inside);
  MoveTo(outside);
  ReleaseAt(outside);
  EXPECT_EQ(clicks, 1) << "released outside";
  PressAt(outside);
  MoveTo(inside);
  ReleaseAt(inside);
  EXPECT_EQ(clicks, 1) << "pressed outside";

  struct Case {
    const char* what;
    bool interactable, enabled, groupInteractable;
  };
  // Each row turns off exactly one of the three switches, so each is shown to block the click by
  // itself.
  const Case refused[] = {
      {"not interactable", false, true, true},
      {"component disabled", true, false, true},
      {"group not interactable", true, true, false},
  };
  auto* group = image->GetGameObject().AddComponent<CanvasGroup>();
  for (const Case& c : refused) {
    button->SetInteractable(c.interactable);
    button->SetEnabled(c.enabled);
    group->SetInteractable(c.groupInteractable);
    TapAt(inside);
    EXPECT_EQ(clicks, 1) << c.what;
  }
  // With everything usable again one more tap must count, which shows that the switches caused the
  // refusals and that they can be undone.
  button->SetInteractable(true);
  button->SetEnabled(true);
  group->SetInteractable(true);
  TapAt(inside);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
