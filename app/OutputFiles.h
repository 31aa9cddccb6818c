#pragma once
#include <string>

struct Options;

/// The files a run writes at its end (--record, --audio-out and its cue list,
/// --screenshot), checked before the first frame: a play is not run for
/// nothing because its output has nowhere to go.
bool CheckOutputFiles(const Options& options, std::string& error);
