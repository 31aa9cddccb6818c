#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class TextFitTest : public testing_support::UiFixture {};

/// Left and right ends of the drawn glyphs, in pixels.
std::pair<float, float> DrawnSpan(const ScreenGeometry& geometry) {
  float left = 1e9f, right = -1e9f;
  for (const ScreenVertex& v : geometry.Vertices()) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
  }
  return {left, right};
}

TEST_F(TextFitTest, AShrinkingLabelDrawsWithinItsRectangle) {
  const struct {
    const char* text;
    bool shrink;
    bool fits;
  } cases[] = {
      {"7", true, true},       // short text keeps its size
      {"1000", true, true},    // too wide: drawn smaller
      {"1000", false, false},  // a label that may not shrink runs over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.shrink ? " shrinking" : " fixed"));
    RectTransform* rect = Element("Count", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 90});
    auto* label = rect->GetGameObject().AddComponent<Text>();
    label->SetText(c.text);
    label->SetFontSize(58);
    label->SetWrap(false);
    label->SetShrinkToFit(c.shrink);
    const UiSpace space = rect->ComputeSpace();
    ScreenGeometry geometry;
    label->Populate(space, 1, geometry);
    ASSERT_FALSE(geometry.Vertices().empty());
    const auto [left, right] = DrawnSpan(geometry);
    const UiRect area = space.ScreenRect();
    const float margin = 2;  // a glyph's quad keeps a little room round its outline
    EXPECT_EQ(left >= area.x - margin && right <= area.x + area.width + margin, c.fits)
        << left << ".." << right << " in " << area.x << ".." << area.x + area.width;
    if (std::string(c.text) == "7") {
      ScreenGeometry fixed;
      label->SetShrinkToFit(false);
      label->Populate(space, 1, fixed);
      EXPECT_EQ(DrawnSpan(fixed), DrawnSpan(geometry)) << "a text that fits keeps its size";
    }
    Destroy(&rect->GetGameObject());
    Step();
  }
}

}  // namespace
