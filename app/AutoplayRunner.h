#pragma once

struct Options;
class RecordedPlay;

/// Lets the bot play the shipped levels headless, as fast as the machine
/// allows at normal game speed; prints a line per level, "won W/K" and the
/// state line.
int RunAutoplay(const Options& options, RecordedPlay& play);
