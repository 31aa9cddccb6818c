/*
 * Selects whether a cannon travels along its path or stays put.
 */
#pragma once

enum class CannonMode { Move = 0, Stay = 1 };
