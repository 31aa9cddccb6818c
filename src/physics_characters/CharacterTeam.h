/*
 * Sides a character can take; None is also the team after leaving a crowd.
 */
#pragma once
#include <cstdint>

enum class CharacterTeam : int32_t { None = 0, Enemy = 1, Player = 2 };
