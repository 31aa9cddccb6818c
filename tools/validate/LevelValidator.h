#pragma once
#include <string>
#include <vector>

/// Checks level files: each must load (every field and reference valid) and
/// hold what a level needs. Returns one line per problem, each naming the
/// file and the field; none when all are valid.
std::vector<std::string> ValidateLevels(const std::vector<std::string>& files);
