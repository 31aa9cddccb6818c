#pragma once

/// The money the banking helper collects on a level: a few coins more or less from level to level.
inline int CollectedOnLevel(int level) { return 10 + level % 7; }
