/*
 * Defines team and state values with explicit numbers, zero being none in both.
 */
#pragma once

enum class CharacterType { none = 0, playerTeam = 1 };

enum class CharacterState { None = 0, Idle = 1, Attack = 2, Killed = 3, Move = 4 };
