#pragma once
#include <optional>
#include <string>
#include <string_view>

/// What a gate does to the crowd that runs through it.
enum class GateKind { Add, Multiply, Subtract, Divide };

/// The authored names: "add", "multiply", "subtract", "divide"; nothing for any other text.
std::optional<GateKind> ParseGateKind(std::string_view name);
/// The sign shown on the panel: "+", "×", "−" or "÷".
const char* GateSign(GateKind kind);
/// The team size after a crowd of `count` passes a gate of `kind` and `value`,
/// never below zero and never above `most`.
int GateResult(GateKind kind, int value, int count, int most);
