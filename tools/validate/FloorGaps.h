#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

/// Looks for places where a character can leave a level's floor that the
/// level's boxes show plainly: a piece of ground that does not meet the rest,
/// and a door whose wall line (its frame, the walls beside it) leaves an
/// opening over the floor. Adds a line per problem naming the file and the
/// level's child that has it.
void CheckFloorGaps(const engine::GameObject& level, const std::string& file, std::vector<std::string>& problems);
