#pragma once

namespace engine {

/// What a distance beyond either end of a path means: wrap round, go back and
/// forth (ping-pong), or stay at the end.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

}  // namespace engine
