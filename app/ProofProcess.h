#pragma once
#include <string>
#include <vector>

#include "generator/GeneratedLevels.h"

/// Proves generated levels the game is about to offer, each in a process of
/// its own (`throng --prove N --level-file FILE`), all at once, so the running
/// world is left alone. Once one passes, those after it are stopped.
/// Seeds the game proves at once: a level that fails its first seed most
/// often passes the next, and waits no longer for it.
constexpr int kProofsSideBySide = 2;

std::vector<GeneratedLevels::Verdict> ProveInOwnProcesses(int number, const std::vector<std::string>& texts);
