/*
 * Places elements on a canvas and compares their rectangles, in screen pixels with y pointing up,
 * with values worked out by hand. The numbers follow from a 1080 x 1920 reference layout, so a 540
 * x 960 screen halves authored sizes and offsets. The first tests cover canvas scale, anchors,
 * pivots and local scale; the next covers the two-way link between a transform and its element.
 * The last one changes a layout that has already run and checks that the next frame's stored
 * result equals a fresh computation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;

class LayoutTest : public testing_support::UiFixture {};

// Checks the four numbers separately, so a failure shows which one is off; what names the element
// and situation.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // Match 0 follows the width and 1 the height: 2400 / 1920 gives 1.25. Between them the ratios
  // blend by multiplication: 2160 x 960 has ratios 2 and 0.5, which give 1 at the midpoint, where
  // a plain average would give 1.25.
  const Case cases[] = {
      {540, 960, 0.5f, 0.5f},    {1080, 1920, 0.5f, 1.0f}, {1080, 2400, 0.0f, 1.0f},
      {1080, 2400, 1.0f, 1.25f}, {2160, 960, 0.5f, 1.0f},  // twice as wide, half as tall
  };
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    Canvas()->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(Canvas()->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
}

TEST_F(LayoutTest, AnchorsPlaceElementsAtBothPhoneSizes) {
  // The offset runs from the anchor to the pivot. At half scale the pivot lands at (510, 940), and
  // with the pivot in the top-right corner the 100 x 50 rectangle starts at (410, 890).
  RectTransform* topRight = Element("TopRight", {1, 1}, {1, 1}, {-60, -40}, {200, 100});
  topRight->SetPivot({1, 1});
  // With anchors in opposite corners the size is added to the parent's: 1080 - 80 = 1000 wide, or
  // 500 pixels at half scale, leaving a margin of 20.
  RectTransform* stretched = Element("Stretched", {0, 0}, {1, 1}, {0, 0}, {-80, -80});
  RectTransform* bottomBar = Element("BottomBar", {0, 0}, {1, 0}, {0, 150}, {-100, 120});
  // Anchored to the bar's left middle, (25, 75) in pixels, so its centre is at x = 25 + 35 = 60.
  RectTransform* inner = Element("Inner", {0, 0.5f}, {0, 0.5f}, {70, 0}, {100, 50}, &bottomBar->GetTransform());

  struct Case {
    RectTransform* rect;
    UiRect at540;  // pixels on a 540 x 960 screen
  };
  const Case cases[] = {
      {topRight, {540 - 30 - 100, 960 - 20 - 50, 100, 50}},
      {stretched, {20, 20, 500, 920}},
      {bottomBar, {25, 75 - 30, 490, 60}},
      {inner, {25 + 35 - 25, 75 - 12.5f, 50, 25}},
  };
  for (const Case& c : cases) {
    const std::string name = c.rect->GetGameObject().Name();
    SetScreen(540, 960);
    ExpectRect(c.rect->ScreenRect(), c.at540, name + " at 540x960");
    SetScreen(1080, 1920);
    ExpectRect(c.rect->ScreenRect(), {c.at540.x * 2, c.at540.y * 2, c.at540.width * 2, c.at540.height * 2},
               name + " at 1080x1920");
  }
  // A taller screen keeps the top-right element against the top-right corner.
  SetScreen(1080, 2400);
  // Width alone now sets the scale, which is 1080 / 1080 = 1, so offsets and sizes appear in
  // pixels as authored.
  Canvas()->SetMatchWidthOrHeight(0);
  ExpectRect(topRight->ScreenRect(), {1080 - 60 - 200, 2400 - 40 - 100, 200, 100}, "TopRight at 1080x2400");
}

TEST_F(LayoutTest, LocalScaleShrinksAboutThePivot) {
  // Canvas scale and local scale multiply: 400 x 0.5 x 0.5 gives the 100 pixels expected below.
  RectTransform* rect = Element("Popped", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  rect->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(rect->ScreenRect(), {270 - 50, 480 - 25, 100, 50}, "half scale at the centre pivot");
  rect->GetTransform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(rect->ScreenRect().width, 0);
}

TEST_F(LayoutTest, TransformFollowsThePivotAndMovingItMovesTheElement) {
  RectTransform* rect = Element("Icon", {0, 1}, {0, 1}, {100, -100}, {80, 80});
  Step();
  // The transform's world position is the pivot in screen pixels.
  const Vec3 pivot = rect->GetTransform().Position();
  EXPECT_NEAR(pivot.x, 50, 1e-3f);
  EXPECT_NEAR(pivot.y, 960 - 50, 1e-3f);

  // From the anchor at (0, 960) the new position is (150, -160) pixels away; divided by the scale
  // of 0.5, that is the anchored position (300, -320).
  rect->GetTransform().SetPosition({150, 800, 0});
  Step();
  EXPECT_NEAR(rect->AnchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, -320, 1e-3f);
  ExpectRect(rect->ScreenRect(), {130, 780, 40, 40}, "after moving the transform");
}

TEST_F(LayoutTest, AnyLayoutInputChangedAfterAFrameMovesTheRectanglesAtTheNext) {
  // Panel > Holder (no rectangle) > Inner, and Panel > Badge on top; Other to move things into.
  struct Tree {
    RectTransform* panel;
    // Without a rectangle at first, so it tests layout passing through a plain object; "rectangle
    // added" gives it one later.
    GameObject* holder;
    RectTransform* inner;
    RectTransform* badge;
    Image* badgeImage;
    RectTransform* other;
  };
  using Change = std::function<void(Tree&)>;
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"anchored position",
       [](Tree& t) {
         t.panel->SetAnchoredPosition({-150, 200});
       }},
      {"size",
       [](Tree& t) {
         t.panel->SetSizeDelta({600, 100});
       }},
      {"anchors",
       [](Tree& t) {
         t.inner->SetAnchors({0, 0}, {0.5f, 1});
       }},
      {"anchor min",
       [](Tree& t) {
         t.inner->SetAnchorMin({0.25f, 0.5f});
       }},
      {"anchor max",
       [](Tree& t) {
         t.inner->SetAnchorMax({0.75f, 0.5f});
       }},
      {"pivot",
       [](Tree& t) {
         t.badge->SetPivot({0, 0});
       }},
      {"transform moved",
       [](Tree& t) {
         t.badge->GetTransform().SetLocalPosition({30, -20, 0});
       }},
      {"transform scaled",
       [](Tree& t) {
         t.panel->GetTransform().SetLocalScale({0.5f, 2, 1});
       }},
      {"screen size", [this](Tree&) { SetScreen(1080, 2400); }},
      {"canvas scale",
       [this](Tree&) {
         Canvas()->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
         Canvas()->SetScaleFactor(0.75f);
       }},
      {"parent changed", [](Tree& t) { t.badge->GetTransform().SetParent(&t.other->GetTransform(), false); }},
      {"changed while inactive",
       [this](Tree& t) {
         // The step in between lets a frame pass with the panel inactive, so the change is made
         // while it is out of the layout and must be picked up on its return.
         t.panel->GetGameObject().SetActive(false);
         Step();
         t.panel->SetAnchoredPosition({0, -300});
         t.panel->GetGameObject().SetActive(true);
       }},
      {"rectangle added",
       [](Tree& t) {
         t.holder->AddComponent<RectTransform>()->SetAnchoredPosition({40, 30});
       }},
      {"rectangle destroyed",
       [this](Tree& t) {
         // Destroys the component, not its object. After the step the object is reached through
         // Holder's parent, since t.panel no longer refers to a living rectangle.
         World().Destroy(t.panel);
         Step();  // gone at the end of the frame; the object, kept at the origin, passes the canvas's frame through
         t.holder->GetTransform().Parent()->SetLocalPosition({0, 0, 0});
       }},
      {"copy made", [this](Tree& t) { World().Instantiate(t.panel->GetGameObject(), &t.other->GetTransform()); }},
  };
  for (const auto& c : cases) {
    // Each case starts from a new canvas and screen size, so that no earlier change carries over
    // and no old image is left to be hit by the raycast.
    World().DestroyImmediate(&Canvas()->GetGameObject());
    ResetCanvas();
    SetScreen(540, 960);
    Tree t{};
    t.panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {400, 300});
    t.holder = Create("Holder", &t.panel->GetTransform());
    t.inner = Element("Inner", {0, 0}, {1, 1}, {0, 0}, {-40, -40}, &t.holder->GetTransform());
    // Inner has an image as well, so the raycast at the badge has a second candidate beneath it.
    t.inner->GetGameObject().AddComponent<Image>();
    t.badge = Element("Badge", {1, 1}, {1, 1}, {0, 0}, {60, 60}, &t.panel->GetTransform());
    t.badge->SetPivot({1, 1});
    t.badgeImage = t.badge->GetGameObject().AddComponent<Image>();
    t.other = Element("Other", {0, 0}, {0, 0}, {200, 300}, {200, 200});
    // Lays everything out once before the change. Otherwise the change would be part of the first
    // layout, and a stale rectangle could not show up.
    Step();

    c.change(t);
    Step();
    // Every rectangle sits where one laid out from scratch now would, and so does its transform.
    for (const RectTransform* rect : Canvas()->GetGameObject().GetComponentsInChildren<RectTransform>()) {
      const std::string what = std::string(c.name) + ": " + rect->GetGameObject().Name();
      // ComputeSpace works the result out now, while ArrangedSpace gives what the last frame
      // stored; a missed update shows as a difference.
      const UiSpace fresh = rect->ComputeSpace();
      ExpectRect(rect->ArrangedSpace().ScreenRect(), fresh.ScreenRect(), what);
      EXPECT_NEAR(rect->GetTransform().Position().x, fresh.origin.x, 1e-3f) << what;
      EXPECT_NEAR(rect->GetTransform().Position().y, fresh.origin.y, 1e-3f) << what;
    }
    if (t.badge->GetGameObject().ActiveInHierarchy() && !t.badge->IsDestroying()) {
      EXPECT_EQ(Ui().Raycast(t.badge->ScreenRect().Center()), t.badgeImage)
          << c.name << ": the badge is hit where it is";
    }
  }
}

}  // namespace
