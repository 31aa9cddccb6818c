#pragma once

struct Options;
class RecordedPlay;

/// Plays a recording headless, frame for frame, to its end (or for --frames
/// frames). Prints the level results the game reached, as --autoplay does
/// ("level N: ..." lines and "won W/K"), then the state line. Exit 1 when a
/// recorded bot run did not win every level, as the bot run itself.
int RunReplay(const Options& options, RecordedPlay& play);
