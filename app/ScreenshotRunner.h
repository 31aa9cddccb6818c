#pragma once

struct Options;

/// Runs the scene for --frames frames (at least one) of 1/60 s, drawing each
/// off-screen at --size without a window or display, and writes the last one
/// to the --screenshot file as a PNG. Returns the exit code.
int RunScreenshot(const Options& options);
