/*
 * Numbered enumerations for what an enemy does and how it idles.
 */
#pragma once

enum class EnemyState { idle = 0, patrol = 1, run = 2, attack = 3 };

enum class TypeOfIdle { stay = 0, rotate = 1 };
