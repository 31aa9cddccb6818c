#pragma once

struct Options;

/// Loads the game scene, then reloads it `options.soak` times; after every load
/// it presses Start and plays a few seconds of random drags through the pointer
/// input. After each reload the event bus, the world's named events and the live
/// objects must count what they counted after the first reload: whatever grew is
/// named on a line of its own. Resident memory is sampled after every reload and
/// judged by its trend over the later reloads (MemoryTrend). Ends with
/// "rss start A MiB, end B MiB, growth G %": memory after the first and the last
/// reload, and the trend's rise over the run. Exit 1 on a leak or on a trend of
/// 2 % or more.
int RunSoak(const Options& options);
