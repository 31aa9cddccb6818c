#pragma once
#include <memory>
#include <string>

#include "autoplay/CrowdSteering.h"
#include "generator/GeneratedLevels.h"
#include "results/LevelResultWatcher.h"

/// Plays levels of the game scene in a world of their own, from the menu on,
/// as a player would; no other world may be running meanwhile.
namespace LevelProof {

/// Game time a proof gives a level; a straight hold stopped by a door never ends.
constexpr double kPlayLimit = 90.0;

struct Play {
  bool ended = false;  // a result came within the limit
  LevelResultWatcher::LevelResult result;
  bool Won() const { return ended && result.won; }
};

/// A crowd in the lane that gets no further for this long is stuck for good
/// (pressed against a wall or a locked door).
constexpr double kStuckTime = 3.0;

/// Plays level `number` with `steering` (the bot's own route when null) until
/// its result or `limit` seconds of game time, or, with `giveUpWhenStuck`,
/// until the crowd in the lane has come no further for kStuckTime. The random generator
/// starts from `seed`, so a play is repeatable.
Play PlayLevel(int number, std::unique_ptr<CrowdSteering> steering, double limit = kPlayLimit, uint64_t seed = 1,
               bool giveUpWhenStuck = false);

/// Makes `text` level `number` and judges it: the bot must win it and holding
/// straight forward must lose it.
GeneratedLevels::Verdict Prove(int number, const std::string& text);

}  // namespace LevelProof
