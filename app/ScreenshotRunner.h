#pragma once

struct Options;
class RecordedPlay;

/// Runs the scene for --frames frames (at least one) of 1/60 s, drawing each
/// off-screen at --size without a window or display, and writes the last one
/// to the --screenshot file as a PNG; a replay runs the recording's frames
/// unless --frames says otherwise. Returns the exit code.
int RunScreenshot(const Options& options, RecordedPlay& play);
