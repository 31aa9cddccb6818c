/*
 * Holds the gate rules as plain functions without state: authored name to kind, kind to sign, and
 * crowd size to new crowd size.
 */
#include "level/GateKind.h"

#include <algorithm>
#include <cstdint>

std::optional<GateKind> ParseGateKind(std::string_view name) {
  if (name == "add") return GateKind::Add;
  if (name == "multiply") return GateKind::Multiply;
  if (name == "subtract") return GateKind::Subtract;
  if (name == "divide") return GateKind::Divide;
  return std::nullopt;
}

const char* GateSign(GateKind kind) {
  switch (kind) {
    case GateKind::Add:
      return "+";
    case GateKind::Multiply:
      return "\u00d7";
    case GateKind::Subtract:
      return "\u2212";
    case GateKind::Divide:
      return "\u00f7";
  }
  return "?";
}

int GateResult(GateKind kind, int value, int count, int most) {
  // 64 bits: a big crowd times a big value must not wrap before the cap.
  const int64_t n = count, v = value;
  int64_t result = n;
  switch (kind) {
    case GateKind::Add:
      result = n + v;
      break;
    case GateKind::Multiply:
      result = n * v;
      break;
    case GateKind::Subtract:
      result = n - v;
      break;
    case GateKind::Divide:
      // Whole-number division rounds down: 7 ÷ 2 leaves 3, and 1 ÷ 2 leaves nobody.
      result = v > 0 ? n / v : n;
      break;
  }
  // The upper limit rises to `count` for a crowd already above `most`, so a growing gate never
  // shrinks it: 1200 + 5 with a cap of 1000 stays 1200.
  return static_cast<int>(std::clamp<int64_t>(result, 0, std::max(most, count)));
}
