/*
 * Runs three UI tweens side by side on one panel and checks a midway value, the exact end values,
 * and that no tween stays active once all have finished.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace engine;

class UiTweensTest : public testing_support::UiFixture {};

TEST_F(UiTweensTest, FadesAndAnchoredMovesReachTheirTargets) {
  RectTransform* panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
  auto* image = panel->GetGameObject().AddComponent<Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});

  UiTweens::Fade(*group, 0, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(*image, 0.25f, 0.5f);
  UiTweens::AnchorPos(*panel, {300, -200}, 0.5f);
  // Halfway through 0.5 s a linear fade from 1 to 0 stands near 0.5; the tolerance absorbs frame
  // rounding.
  StepSeconds(0.25);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.25f})) << "a graphic's fade keeps its colour";
  EXPECT_EQ(panel->AnchoredPosition(), Vec2(300, -200));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
