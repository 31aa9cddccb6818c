/*
 * Selects a trap's contact event and what drives its animator.
 */
#pragma once

enum class TrapType { common = 0, voltage = 1, cage = 2 };

enum class TrapMode { pushButton = 0, automatic = 1, constant = 2 };
