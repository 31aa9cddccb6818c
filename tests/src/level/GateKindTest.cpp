// The arithmetic of gates: what a crowd becomes, within zero and the cap.
#include <gtest/gtest.h>

#include <limits>

#include "level/GateKind.h"

namespace {

TEST(GateKindTest, ACrowdBecomesWhatItsGateSaysWithinZeroAndTheCap) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    const char* kind;
    int value, count, most, expected;
  } cases[] = {
      {"add", 10, 3, 1000, 13},
      {"multiply", 4, 3, 1000, 12},
      {"subtract", 2, 3, 1000, 1},
      {"divide", 2, 5, 1000, 2},             // rounds down
      {"subtract", 10, 3, 1000, 0},          // never below zero
      {"multiply", 3, 500, 1000, 1000},      // the cap
      {"multiply", kMax, 1000, 1000, 1000},  // no wrap before the cap
      {"add", 5, 1200, 1000, 1200},          // a crowd above the cap keeps its size
      {"divide", 3, 1200, 1000, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value) + " of " + std::to_string(c.count));
    const std::optional<GateKind> kind = ParseGateKind(c.kind);
    ASSERT_TRUE(kind);
    EXPECT_EQ(GateResult(*kind, c.value, c.count, c.most), c.expected);
  }
  EXPECT_FALSE(ParseGateKind("plus"));
  EXPECT_FALSE(ParseGateKind("Add"));
}

}  // namespace
