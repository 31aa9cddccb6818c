#pragma once
#include <cstdint>
#include <string>

#include "engine/object/World.h"

/// A 64-bit FNV-1a digest of what a run leaves behind, so two runs can be
/// compared with one line. In order: the game state (a number, 0 without a
/// controller), the level number, the total and the level's money (0 without
/// game data), the team size, then the world position of every team member in
/// team order and of every live enemy in creation order, each coordinate as
/// its exact float bits.
uint64_t GameStateDigest(const engine::World& world);

/// "state " and the digest as 16 hex digits: the last line of a headless run.
std::string GameStateLine(const engine::World& world);
