/*
 * Checks the slider's value rules, its handling by pointer and the shapes that filled images draw.
 * Setting a slider value is followed through to the fill rectangle's anchors, the fill image's
 * amount, the handle's anchor and the change event. Pointer tests work in pixels on the 540 x 960
 * screen, where a unit is half a pixel. Straight fills are compared as rectangles, radial ones by
 * the area of the triangles they produce.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace {

using namespace engine;

class SliderAndFillTest : public testing_support::UiFixture {};

/// Area covered by the triangles of a piece of screen geometry, in pixels.
float CoveredArea(const ScreenGeometry& geometry) {
  float area = 0;
  const auto& v = geometry.Vertices();
  const auto& index = geometry.Indices();
  // Three indices make a triangle; the bound skips an incomplete last group and an empty list
  // gives an area of 0.
  for (size_t i = 0; i + 2 < index.size(); i += 3) {
    const Vec2 a = v[index[i]].position, b = v[index[i + 1]].position, c = v[index[i + 2]].position;
    // Half the cross product of two sides; fabs makes the winding irrelevant. Overlapping
    // triangles would count twice and push the total too high.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(SliderAndFillTest, ValueStaysInRangeAndDrivesFillRectFillImageAndHandle) {
  RectTransform* track = Element("Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
  RectTransform* fill = Element("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &track->GetTransform());
  RectTransform* handle = Element("Handle", {0, 0}, {0, 1}, {0, 0}, {40, 0}, &track->GetTransform());
  Image* bar = Square("Bar", {0, 200}, 100);
  auto* slider = track->GetGameObject().AddComponent<Slider>();
  slider->SetFillRect(fill);
  slider->SetFillImage(bar);
  slider->SetHandleRect(handle);
  slider->SetMaxValue(10);
  std::vector<float> changes;
  slider->onValueChanged.Add(this, [&changes](float value) { changes.push_back(value); });

  struct Case {
    float set, value, fraction;
  };
  // The range is 0 to 10, so 12 is clamped to 10 and -3 to 0. NaN also ends at 0, which is already
  // the value, so it adds no fourth change.
  const Case cases[] = {{2.5f, 2.5f, 0.25f}, {12, 10, 1}, {-3, 0, 0}, {NAN, 0, 0}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << "set " << c.set;
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.fraction);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.fraction);
    EXPECT_FLOAT_EQ(bar->FillAmount(), c.fraction);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, c.fraction);
  }
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10, 0})) << "only real changes are announced";

  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
  // 4 of 10, measured from the right end, puts the fill between 0.6 and 1.
  slider->SetDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.6f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);

  // The fill rectangle spans the track up to the value: 400 of 800 units = 200 of 400 pixels.
  slider->SetDirection(Slider::Direction::LeftToRight);
  slider->SetWholeNumbers(false);
  slider->SetValue(5);
  EXPECT_NEAR(fill->ScreenRect().x, 70, 1e-3f);
  EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-3f);
}

TEST_F(SliderAndFillTest, PressingAndDraggingSetsTheValueAtThePointer) {
  RectTransform* track = Element("Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
  // The image gives the pointer a graphic to hit; raycasts find graphics, not bare rectangles.
  track->GetGameObject().AddComponent<Image>();
  auto* slider = track->GetGameObject().AddComponent<Slider>();
  // The track spans x 70..470 pixels.
  PressAt({170, 480});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  // (420 - 70) / 400 = 0.875. A y of 600 is far outside the track, which spans 465 to 495, yet the
  // drag goes on; past the right end the value stops at 1.
  MoveTo({420, 600});
  EXPECT_NEAR(slider->Value(), 0.875f, 1e-4f);
  MoveTo({600, 480});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  ReleaseAt({600, 480});
  slider->SetInteractable(false);
  PressAt({170, 480});
  EXPECT_FLOAT_EQ(slider->Value(), 1) << "a slider that cannot be used ignores the pointer";
}

TEST_F(SliderAndFillTest, FilledImagesShowTheirFillAmount) {
  Image* image = Square("Filled", {0, 0}, 400);  // 200 x 200 pixels
  image->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    UiRect expected;  // of the local rectangle (-200, -200, 400, 400)
  };
  // Origin 0 fills from the left or bottom, 1 from the right or top. A quarter of 400 is 100, so
  // from the right x = 200 - 100 = 100.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-200, -200, 100, 400}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {100, -200, 100, 400}},
      {Image::FillMethod::Vertical, 0, 0.5f, {-200, -200, 400, 200}},
      {Image::FillMethod::Vertical, 1, 0.5f, {-200, 0, 400, 200}},
  };
  const UiRect whole{-200, -200, 400, 400};
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    EXPECT_EQ(image->FilledRect(whole), c.expected) << "method " << int(c.method) << " origin " << c.origin;
  }
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);

  // A radial fill sweeps its share of the full turn from the origin's edge, for
  // every origin and either way round; in eighths of a turn that is as much of the area.
  image->SetFillMethod(Image::FillMethod::Radial360);
  const UiSpace space = image->GetRectTransform()->ComputeSpace();
  // Lines from the centre to the corners and edge middles cut the square into eight triangles of
  // 100 * 100 / 2 = 5000 square pixels, so at multiples of an eighth the area is exactly the
  // amount's share.
  for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        image->SetFillAmount(amount);
        image->SetFillOrigin(origin);
        image->SetFillClockwise(clockwise);
        ScreenGeometry geometry;
        image->Populate(space, 1, geometry);
        EXPECT_NEAR(CoveredArea(geometry), amount * 200 * 200, 1.0f)
            << "amount " << amount << " origin " << origin << " clockwise " << clockwise;
      }
    }
  }
  // A tenth of a turn from the right edge: 36 degrees, a triangle of 100 x 100 tan 36.
  image->SetFillAmount(0.1f);
  image->SetFillOrigin(1);
  ScreenGeometry geometry;
  image->Populate(space, 1, geometry);
  // About 3633 square pixels, not a tenth of 40000: between the eighths, area and angle do not
  // grow together.
  EXPECT_NEAR(CoveredArea(geometry), 0.5f * 100 * 100 * std::tan(36 * kDeg2Rad), 1.0f);
}

}  // namespace
