#pragma once
#include <string>

#include "generator/GeneratedLevels.h"

/// Proves a generated level the game is about to offer in a process of its
/// own (`throng --prove N --level-file FILE`), so the running world is left alone.
GeneratedLevels::Verdict ProveInOwnProcess(int number, const std::string& text);
