#pragma once

struct Options;

/// Plays the chosen levels (every shipped level unless --level and --levels
/// say otherwise) headless the way `options.probe` names, each run in a fresh
/// world, and prints a line per level and a closing line:
///  - leak: restless random and wall-hugging drags, every character that
///    falls below the floor named; exit 1 when one does;
///  - straight: one drag straight forward from Start, held to the end;
///  - careless: a sloppy player along the level's route, a win rate over the seeds.
int RunProbe(const Options& options);
