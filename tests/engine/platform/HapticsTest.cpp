/*
 * Checks the tally behind the static haptics calls: plays are counted per kind and in total,
 * muting the rumble leaves the count running, and switching haptics off stops it. The tests share
 * this state through static calls, so each one turns the rumble back on before it ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/object/World.h"
#include "engine/platform/Haptics.h"

namespace {

using engine::Haptics;
using engine::ImpactKind;

TEST(HapticsTest, EveryCallIsCountedPerKindWithOrWithoutAController) {
  engine::World world;
  const struct {
    ImpactKind kind;
    int calls;
  } cases[] = {{ImpactKind::Light, 3},
               {ImpactKind::Medium, 1},
               {ImpactKind::Heavy, 2},
               {ImpactKind::Rigid, 0},
               {ImpactKind::Warning, 4}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.calls; ++i) Haptics::Play(c.kind);
  }
  for (const auto& c : cases) EXPECT_EQ(Haptics::Count(c.kind), c.calls) << static_cast<int>(c.kind);
  // The total is the sum over the table: 3 + 1 + 2 + 0 + 4 = 10.
  EXPECT_EQ(Haptics::TotalCount(), 10);

  Haptics::SetRumbleEnabled(false);
  // With only the rumble off a play still counts, so Rigid goes from 0 to 1.
  Haptics::Play(ImpactKind::Rigid);
  Haptics::SetRumbleEnabled(true);
  EXPECT_EQ(Haptics::Count(ImpactKind::Rigid), 1);
  Haptics::ResetCounts();
  EXPECT_EQ(Haptics::TotalCount(), 0);
}

TEST(HapticsTest, SwitchedOffNothingIsPlayedOrCountedUntilOnAgain) {
  engine::World world;
  Haptics::SetRumbleEnabled(false);
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::Enabled());
  for (int kind = 0; kind < engine::kImpactKindCount; ++kind) Haptics::Play(static_cast<ImpactKind>(kind));
  EXPECT_EQ(Haptics::TotalCount(), 0);
  Haptics::SetEnabled(true);
  Haptics::Play(ImpactKind::Heavy);
  EXPECT_EQ(Haptics::Count(ImpactKind::Heavy), 1);
  Haptics::SetRumbleEnabled(true);
  Haptics::ResetCounts();
}

TEST(HapticsTest, ANewWorldStartsSwitchedOnWithNothingCounted) {
  Haptics::SetRumbleEnabled(false);
  std::optional<engine::World> world(std::in_place);
  Haptics::Play(ImpactKind::Light);
  Haptics::SetEnabled(false);
  // The old world ends with one counted play and haptics off, so both checks below fail if either
  // is carried over.
  world.reset();
  world.emplace();
  EXPECT_TRUE(Haptics::Enabled());
  EXPECT_EQ(Haptics::TotalCount(), 0);
  Haptics::SetRumbleEnabled(true);
}

}  // namespace
