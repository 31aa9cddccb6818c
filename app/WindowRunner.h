#pragma once

struct Options;
class RecordedPlay;

/// True when a window could be shown here (an X11 or Wayland display is set).
bool HasDisplay();
/// Plays the scene in a window until it is closed (or, with --frames, for that
/// many frames); with --autoplay the bot plays, with --replay the recording
/// does (to its end, the live input ignored). Returns the exit code; 3 when no window can be opened.
int RunWindowed(const Options& options, RecordedPlay& play);
