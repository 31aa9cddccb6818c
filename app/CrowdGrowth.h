#pragma once
#include <string>

namespace engine {
class World;
}

/// Adds `members` team members, in a block over the start of the level, to the
/// crew of each level as it is spawned (the live level, never its template).
/// False (with `error` set) when the scene has no level list or a level no crew.
bool GrowCrowds(engine::World& world, const std::string& scene, int members, std::string& error);

struct Options;
/// Applies --crowd when given; false after printing why it could not.
bool ApplyCrowdOption(engine::World& world, const Options& options);
