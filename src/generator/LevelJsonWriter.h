#pragma once
#include <nlohmann/json.hpp>
#include <string>

/// Writes a level in the layout of the shipped files (one object a line under
/// "components" and "children", the crew's members a line each) with numbers
/// written by hand: hundredths at most, no exponent, the same text everywhere.
namespace LevelJsonWriter {

/// Rounds every number to hundredths; whole numbers become integers.
void RoundNumbers(nlohmann::ordered_json& value);
/// The compact form with a space after each colon and comma.
std::string Compact(const nlohmann::ordered_json& value);
/// The level file's text.
std::string Level(const nlohmann::ordered_json& level);

}  // namespace LevelJsonWriter
