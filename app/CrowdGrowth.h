#pragma once
#include <string>

namespace engine {
class World;
}

/// Adds `members` team members, in a block over the start of the level, to the
/// crew of the level template about to be played, each time one is spawned; the
/// template played before gets its own crew back, so only one level is grown.
/// False (with `error` set) when the scene has no level list or a level no crew.
bool GrowCrowds(engine::World& world, const std::string& scene, int members, std::string& error);

struct Options;
/// Applies --crowd when given; false after printing why it could not.
bool ApplyCrowdOption(engine::World& world, const Options& options);
