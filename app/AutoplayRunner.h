#pragma once

struct Options;

/// Lets the bot play the shipped levels headless, as fast as the machine
/// allows at normal game speed; prints a line per level and "won W/K".
int RunAutoplay(const Options& options);
