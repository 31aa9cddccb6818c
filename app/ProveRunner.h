#pragma once
#include "Options.h"

/// `--prove N`: makes and proves generated levels as the game does and prints
/// what it cost and how a careless player fares, per level and per band of 20.
/// With `--level-file`, judges that one file as level N (exit 0 when it passes).
int RunProve(const Options& options);
