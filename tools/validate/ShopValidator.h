#pragma once
#include <string>
#include <vector>

/// Checks a shop catalog file (the format of assets/shop.json). Returns one
/// line per problem, each naming the file and the field; none when valid.
std::vector<std::string> ValidateShop(const std::string& file);
