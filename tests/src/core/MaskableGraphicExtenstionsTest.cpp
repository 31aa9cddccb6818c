/*
 * Checks that fading a graphic replaces its alpha alone, and that a null graphic is accepted.
 */
#include <gtest/gtest.h>

#include "core/MaskableGraphicExtenstions.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using Tallow::Extensions::MaskableGraphicExtenstions;

class MaskableGraphicExtenstionsTest : public testing_support::WorldFixture {};

TEST_F(MaskableGraphicExtenstionsTest, SetFadeChangesOnlyTheAlpha) {
  auto* image = Create("Icon")->AddComponent<engine::Image>();
  image->SetColor({0.9f, 0.6f, 0.1f, 1});
  MaskableGraphicExtenstions::SetFade(image, 0);
  EXPECT_EQ(image->GetColor(), (engine::Color{0.9f, 0.6f, 0.1f, 0}));
  // Raising the alpha again after 0 shows that red, green and blue outlive full transparency.
  MaskableGraphicExtenstions::SetFade(image, 0.5f);
  EXPECT_EQ(image->GetColor(), (engine::Color{0.9f, 0.6f, 0.1f, 0.5f}));
  MaskableGraphicExtenstions::SetFade(nullptr, 1);  // no graphic: nothing happens
}

}  // namespace
