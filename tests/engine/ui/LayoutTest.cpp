/*
 * Checks canvas scaling, anchored placement and the link between layout and transforms against
 * hand-worked pixel rectangles. Elements are given in units of the 1080 x 1920 reference, so at
 * the fixture's 540 x 960 a unit is half a pixel. Tests change the screen size, the scale or the
 * position and then read ScreenRect, whose y grows upwards from the bottom edge.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;

class LayoutTest : public testing_support::UiFixture {};

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
  // Match 0 follows the width alone and 1 the height: 2400 / 1920 = 1.25. At 0.5 the two ratios
  // blend as a geometric mean: 2 and 0.5 give 1, where a plain average would give 1.25.
  struct Case {
    int width, height;
    float match;
    float scale;
  };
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
  RectTransform* topRight = Element("TopRight", {1, 1}, {1, 1}, {-60, -40}, {200, 100});
  topRight->SetPivot({1, 1});
  // On stretched anchors a size of -80 means 80 units less than the parent, 40 a side, or 20
  // pixels at half scale.
  RectTransform* stretched = Element("Stretched", {0, 0}, {1, 1}, {0, 0}, {-80, -80});
  RectTransform* bottomBar = Element("BottomBar", {0, 0}, {1, 0}, {0, 150}, {-100, 120});
  // Anchored to the left middle of the bar: its centre is 25 + 35 pixels across and 75 up, and
  // half its size is taken off to get the corner.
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
  // Matching the width keeps the scale at 1 on this screen, so the offsets equal their units.
  Canvas()->SetMatchWidthOrHeight(0);
  ExpectRect(topRight->ScreenRect(), {1080 - 60 - 200, 2400 - 40 - 100, 200, 100}, "TopRight at 1080x2400");
}

TEST_F(LayoutTest, LocalScaleShrinksAboutThePivot) {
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

  rect->GetTransform().SetPosition({150, 800, 0});
  Step();
  // Pixels turn back into units from the top-left anchor: 150 / 0.5 = 300 and (800 - 960) / 0.5 =
  // -320.
  EXPECT_NEAR(rect->AnchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, -320, 1e-3f);
  ExpectRect(rect->ScreenRect(), {130, 780, 40, 40}, "after moving the transform");
}

}  // namespace
