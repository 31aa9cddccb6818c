/*
 * Reads a piece file into a LevelPiece and works out how a crowd changes on its way through. Load
 * checks each field as it reads it, and the helpers carry the file name and a JSON path along so
 * that a LoadError points at the exact spot. While walking the children it counts recruits and
 * collects gate pairs, which CrowdAfter later uses without going back to the JSON.
 */
#include "generator/LevelPiece.h"

#include <algorithm>
#include <set>

#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace {

using Json = nlohmann::ordered_json;

// Returns a reference into `object`, so the result is good only while that JSON lives. A value
// that isn't an object is reported as missing the key too.
const Json& Field(const Json& object, const char* key, const std::string& file, const std::string& at) {
  if (!object.is_object() || !object.contains(key)) throw engine::LoadError(file, at, std::string("missing ") + key);
  return object.at(key);
}

LevelPiece::Point ReadPoint(const Json& value, const std::string& file, const std::string& at) {
  if (!value.is_array() || value.size() != 3) throw engine::LoadError(file, at, "expected [x, y, z]");
  LevelPiece::Point point{};
  for (size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) throw engine::LoadError(file, at + "/" + std::to_string(i), "expected a number");
    point[i] = value[i].get<double>();
  }
  return point;
}

// The first AutoplayRoute found supplies the route, and later ones are ignored. A piece without
// one is refused, as is an empty waypoint list, so a loaded piece has at least one route point.
std::vector<LevelPiece::Point> ReadRoute(const Json& components, const std::string& file) {
  if (!components.is_array()) throw engine::LoadError(file, "/components", "expected an array");
  for (size_t i = 0; i < components.size(); ++i) {
    const Json& component = components[i];
    if (!component.is_object() || component.value("type", "") != "AutoplayRoute") continue;
    const std::string at = "/components/" + std::to_string(i) + "/waypoints";
    const Json& waypoints = Field(component, "waypoints", file, "/components/" + std::to_string(i));
    if (!waypoints.is_array() || waypoints.empty()) throw engine::LoadError(file, at, "expected waypoints");
    std::vector<LevelPiece::Point> route;
    for (size_t w = 0; w < waypoints.size(); ++w)
      route.push_back(ReadPoint(waypoints[w], file, at + "/" + std::to_string(w)));
    return route;
  }
  throw engine::LoadError(file, "/components", "the piece has no AutoplayRoute");
}

constexpr const char* kGatePair = "prefabs/gate_pair.json";
// The most members gates grow a crowd to, as in play.
constexpr int kMostMembers = 1000;

// Follows overrides, then `side`, then Gate, extending the error path at each step, for example
// /children/3/overrides/Left/Gate/value.
LevelPiece::Gate ReadGate(const Json& pair, const char* side, const std::string& file, const std::string& at) {
  const Json& overrides = Field(pair, "overrides", file, at);
  const Json& gate = Field(Field(overrides, side, file, at + "/overrides"), "Gate", file, at + "/overrides/" + side);
  const std::string gateAt = at + "/overrides/" + side + "/Gate";
  const Json& kind = Field(gate, "kind", file, gateAt);
  const Json& value = Field(gate, "value", file, gateAt);
  static const std::set<std::string> kinds{"add", "multiply", "subtract", "divide"};
  if (!kind.is_string() || !kinds.count(kind.get<std::string>())) {
    throw engine::LoadError(file, gateAt + "/kind", "expected add, multiply, subtract or divide");
  }
  // A value of at least 1 keeps Through from dividing by zero and a multiply gate from emptying
  // the crowd.
  if (!value.is_number_integer() || value.get<int>() < 1) {
    throw engine::LoadError(file, gateAt + "/value", "expected a whole number above 0");
  }
  return {kind.get<std::string>(), value.get<int>()};
}

// Growth stops at kMostMembers, so 400 times 3 gives 1000, and subtraction stops at 0. The last
// line handles divide, the one kind left after ReadGate's check; it drops the remainder, so 7
// divided by 2 leaves 3.
int Through(const LevelPiece::Gate& gate, int crowd) {
  if (gate.kind == "add") return std::min(kMostMembers, crowd + gate.value);
  if (gate.kind == "multiply") return std::min(kMostMembers, crowd * gate.value);
  if (gate.kind == "subtract") return std::max(0, crowd - gate.value);
  return crowd / gate.value;
}

}  // namespace

bool LevelPiece::LaysItsFloor() const {
  return std::any_of(children.begin(), children.end(),
                     [](const Json& child) { return child.value("template", "") == "prefabs/ground.json"; });
}

// Recruits join before the first gate, wherever they stand in the piece. With 4 entering, 2
// recruits and a pair of add 5 and multiply 2, the crowd is 6, then the larger of 11 and 12, so 12
// leave. Taking the better gate pair by pair also gives the best total, since no gate kind turns a
// larger crowd into a smaller result than a lesser crowd would get.
int LevelPiece::CrowdAfter(int crowd) const {
  crowd += recruits;
  for (const auto& pair : gates) crowd = std::max(Through(pair[0], crowd), Through(pair[1], crowd));
  return crowd;
}

LevelPiece LevelPiece::Load(const std::string& assetPath) {
  const std::string text = engine::Assets::ReadText(assetPath);
  // With exceptions turned off, bad syntax comes back as a discarded value, so it is reported as a
  // LoadError with the file's name like the other faults.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw engine::LoadError(assetPath, "", "not a JSON object");
  LevelPiece piece;
  piece.file = assetPath;
  const Json& name = Field(root, "name", assetPath, "");
  if (!name.is_string()) throw engine::LoadError(assetPath, "/name", "expected a string");
  piece.name = name.get<std::string>();
  const Json& header = Field(root, "piece", assetPath, "");
  piece.entry = ReadPoint(Field(header, "entry", assetPath, "/piece"), assetPath, "/piece/entry");
  piece.exit = ReadPoint(Field(header, "exit", assetPath, "/piece"), assetPath, "/piece/exit");
  // Length is the z distance from entry to exit, so a piece that passes always moves the level
  // forward.
  if (piece.Length() <= 0) throw engine::LoadError(assetPath, "/piece/exit", "the exit must lie ahead of the entry");
  const Json& width = Field(header, "width", assetPath, "/piece");
  if (!width.is_number() || width.get<double>() <= 0) {
    throw engine::LoadError(assetPath, "/piece/width", "expected a positive number");
  }
  piece.width = width.get<double>();
  const Json& difficulty = Field(header, "difficulty", assetPath, "/piece");
  if (!difficulty.is_number_integer() || difficulty.get<int>() < 0 || difficulty.get<int>() > 5) {
    throw engine::LoadError(assetPath, "/piece/difficulty", "expected a whole number from 0 to 5");
  }
  piece.difficulty = difficulty.get<int>();
  // Optional: without it fromLevel stays 0, which lets the generator use the piece at any level it
  // makes.
  if (header.contains("fromLevel")) {
    const Json& from = header["fromLevel"];
    if (!from.is_number_integer() || from.get<int>() < 0) {
      throw engine::LoadError(assetPath, "/piece/fromLevel", "expected a level number");
    }
    piece.fromLevel = from.get<int>();
  }
  piece.route = ReadRoute(Field(root, "components", assetPath, ""), assetPath);
  // Copies the array out of `root`, so the piece keeps its objects after the parsed document is
  // gone.
  piece.children = Field(root, "children", assetPath, "");
  if (!piece.children.is_array()) throw engine::LoadError(assetPath, "/children", "expected an array");
  for (size_t i = 0; i < piece.children.size(); ++i) {
    const Json& child = piece.children[i];
    const std::string at = "/children/" + std::to_string(i);
    if (!child.is_object()) throw engine::LoadError(assetPath, at, "expected an object");
    // An id may be left out, but one that is present must be a string and may not be "crew".
    if (child.contains("id") && (!child["id"].is_string() || child["id"].get<std::string>() == "crew")) {
      throw engine::LoadError(assetPath, at + "/id", "expected a name other than crew");
    }
    const std::string tmpl = child.value("template", "");
    if (tmpl == "prefabs/character_free.json") ++piece.recruits;
    if (tmpl == kGatePair) {
      // Pairs are kept in the order of the children, and CrowdAfter applies them in that order, so
      // moving a pair within the file can change the resulting crowd.
      piece.gates.push_back({ReadGate(child, "Left", assetPath, at), ReadGate(child, "Right", assetPath, at)});
    }
    // A position is optional. When there is one, ReadPoint is called only for its checks; the
    // child keeps its JSON form.
    if (!child.contains("position")) continue;
    ReadPoint(child["position"], assetPath, at + "/position");
  }
  return piece;
}
