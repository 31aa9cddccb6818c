#pragma once
#include <string>
#include <vector>

/// Checks level files: each must load (every field and reference valid) and
/// hold what a level needs, on a floor with no gap it can see. Returns one line per problem, each naming the
/// file and the field; none when all are valid.
std::vector<std::string> ValidateLevels(const std::vector<std::string>& files);
