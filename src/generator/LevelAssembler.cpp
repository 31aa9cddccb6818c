/*
 * Builds a level's JSON text by laying pieces end to end along z. AddLane puts each piece's entry
 * at the cursor and moves the cursor on; AddFinale lays the last floor and places the closing
 * piece, so it comes after all lanes. Place copies a piece's objects under fresh ids and sorts
 * references to them into the lists that Text hands to the crew, the money counter and the route.
 * Floor and walls are laid only when a straight stretch is closed, by a jogging piece or the
 * finale.
 */
#include "generator/LevelAssembler.h"

#include <set>

#include "generator/LevelJsonWriter.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFree = "prefabs/character_free.json";
constexpr const char* kMoney = "prefabs/money.json";
constexpr const char* kEnemy = "prefabs/enemy.json";

Json Vec(double x, double y, double z) { return Json::array({x, y, z}); }

Json Wall(const Json& position, const Json& scale) {
  return Json{{"template", "prefabs/wall.json"}, {"position", position}, {"scale", scale}};
}

/// "@id/..." naming one of the piece's own objects now names its renamed copy.
void RenameReferences(Json& value, const std::string& prefix, const std::set<std::string>& ids) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text.size() < 2 || text[0] != '@') return;
    const std::string id = text.substr(1, text.find('/') == std::string::npos ? std::string::npos : text.find('/') - 1);
    // With prefix "p2_", "@door/Hinge" becomes "@p2_door/Hinge" if the piece has an object "door";
    // a reference to anything outside the piece is left alone.
    if (ids.count(id)) value = "@" + prefix + text.substr(1);
    return;
  }
  if (value.is_structured()) {
    for (Json& item : value) RenameReferences(item, prefix, ids);
  }
}

void Shift(Json& point, double dx, double dz) {
  // At zero shift x keeps the number exactly as the piece wrote it. Height is never moved.
  if (dx != 0) point[0] = point[0].get<double>() + dx;
  point[2] = point[2].get<double>() + dz;
}

bool Holds(const Json& object, const char* type) {
  if (!object.contains("components")) return false;
  for (const Json& component : object["components"]) {
    if (component.value("type", "") == type) return true;
  }
  return false;
}

}  // namespace

LevelAssembler::LevelAssembler(std::string name) : name_(std::move(name)) {
  const double team[kTeam][2] = {{-0.8, 0}, {0.8, 0}, {0, -0.9}, {0, 0.9}};
  for (int i = 0; i < kTeam; ++i) {
    const std::string id = "t" + std::to_string(i + 1);
    // Each starting member is stored as an object and, under the same id, as a reference, so the
    // crew's player list begins with these before any free characters.
    members_.push_back(Json{{"id", id},
                            {"template", "prefabs/character_team.json"},
                            {"position", Vec(team[i][0], 0, team[i][1])},
                            {"overrides", {{"", {{"Player", {{"moveCrowd", "@crew/Anchor"}}}}}}}});
    players_.push_back("@" + id);
  }
}

void LevelAssembler::AddLane(const LevelPiece& piece) {
  // A piece that jogs sideways lays its own floor and walls; the straight run before it ends at its entry.
  if (piece.Jog() != 0) CloseStraight(cursor_);
  // Shifts the piece so that its entry lands on the cursor: cursor 30 and entry z 4 give a shift
  // of 26. The -1 means no enemy limit, and enemies are then kept as ordinary objects outside the
  // second-stage list.
  Place(piece, laneX_, cursor_ - piece.entry[2], -1);
  cursor_ += piece.Length();
  if (piece.Jog() == 0) return;
  // What follows a jog continues at the new x, and its floor starts where the jogging piece ends.
  laneX_ += piece.Jog();
  straightFrom_ = cursor_;
}

void LevelAssembler::AddFinale(const LevelPiece& piece, int enemies) {
  const double end = cursor_ + 2;
  CloseStraight(end);
  Place(piece, laneX_, end - piece.entry[2], enemies);
}

void LevelAssembler::CloseStraight(double end) {
  const double length = end - straightFrom_;
  // Two jogging pieces in a row leave no straight stretch between them, so nothing is laid.
  if (length <= 0) return;
  const double middle = (end + straightFrom_) / 2;
  lane_.push_back(
      Json{{"template", "prefabs/ground.json"}, {"position", Vec(laneX_, 0, middle)}, {"scale", Vec(15, 1, length)}});
  // Only the first stretch gets a wall across its back. Side walls centred 6.75 out and 1.5 thick
  // reach 7.5, half the floor's width of 15.
  if (!backClosed_) lane_.push_back(Wall(Vec(laneX_, 1.2, kLaneBack - 0.75), Vec(15, 2.4, 1.5)));
  lane_.push_back(Wall(Vec(laneX_ - 6.75, 1.2, middle), Vec(1.5, 2.4, length)));
  lane_.push_back(Wall(Vec(laneX_ + 6.75, 1.2, middle), Vec(1.5, 2.4, length)));
  backClosed_ = true;
}

void LevelAssembler::Place(const LevelPiece& piece, double dx, double dz, int enemies) {
  // The slot number keeps ids apart when the same piece is used twice in a level.
  const std::string prefix = "p" + std::to_string(++slot_) + "_";
  std::set<std::string> ids;
  // All ids are gathered before any object is changed, so a reference to an object further down
  // the piece is renamed too.
  for (const Json& child : piece.children) {
    if (child.contains("id")) ids.insert(child["id"].get<std::string>());
  }
  int unnamed = 0, arena = 0;
  const size_t firstObject = objects_.size();
  Json sleepers = Json::array();
  for (Json child : piece.children) {
    const std::string tmpl = child.value("template", "");
    const bool fighter = enemies >= 0 && tmpl == kEnemy;
    // Keeps the first `enemies` fighters in the piece's order and drops the rest; a piece with
    // fewer keeps them all.
    if (fighter && arena++ >= enemies) continue;
    RenameReferences(child, prefix, ids);
    if (child.contains("id")) {
      child["id"] = prefix + child["id"].get<std::string>();
    } else if (tmpl == kFree || tmpl == kMoney || fighter || !child.value("active", true)) {
      // Named first, as the shipped levels write it.
      Json named{{"id", prefix + "o" + std::to_string(++unnamed)}};
      // The objects named here are those that the player, money, enemy or sleeper lists refer to
      // by id; others may stay unnamed.
      named.update(child);
      child = std::move(named);
    }
    if (child.contains("position")) Shift(child["position"], dx, dz);
    // A wake-up trigger further back than a short lane goes to its start, where the crowd walks into it at once.
    if (Holds(child, "WakeOnApproach") && child.contains("position") &&
        child["position"][2].get<double>() < kLaneStart) {
      child["position"][2] = kLaneStart;
    }
    if (child.contains("components")) {
      for (Json& component : child["components"]) {
        if (component.value("type", "") != "PathCreator") continue;
        // The path's anchors carry positions of their own, so they take the same shift as the
        // objects to stay in line with the piece.
        for (Json& anchor : component["bezierPath"]["anchors"]) Shift(anchor["position"], dx, dz);
      }
    }
    // An object without an id gives a bare "@", which enters no list, as every listed kind was
    // given an id above.
    const std::string ref = "@" + child.value("id", "");
    if (tmpl == kFree) {
      // Set after the renaming, so it always names the level's crew and never an object of the
      // piece. The free character then goes under the crew, not among the level's objects.
      child["overrides"][""]["Player"]["moveCrowd"] = "@crew/Anchor";
      players_.push_back(ref);
      members_.push_back(std::move(child));
      continue;
    }
    if (tmpl == kMoney) money_.push_back(ref);
    if (fighter) secondStage_.push_back(ref + "/Mover/Body");
    if (!child.value("active", true)) sleepers.push_back(ref);
    objects_.push_back(std::move(child));
  }
  // The piece's objects that start inactive sleep until its WakeOnApproach wakes them.
  for (size_t i = firstObject; i < objects_.size(); ++i) {
    if (!Holds(objects_[i], "WakeOnApproach")) continue;
    for (Json& component : objects_[i]["components"]) {
      if (component.value("type", "") == "WakeOnApproach") component["sleepers"] = sleepers;
    }
  }
  // Waypoints are appended in the order the pieces are placed, so the route runs from the start of
  // the lane to the finale.
  for (LevelPiece::Point point : piece.route) route_.push_back(Vec(point[0] + dx, point[1], point[2] + dz));
}

std::string LevelAssembler::Text() const {
  Json crew{{"id", "crew"},
            {"template", "prefabs/crew.json"},
            {"overrides", {{"", {{"Crew", {{"players", players_}, {"enemyOnSecondStage", secondStage_}}}}}}},
            {"children", members_}};
  Json children = Json::array({crew});
  for (const Json& item : lane_) children.push_back(item);
  for (const Json& item : objects_) children.push_back(item);
  Json level{{"name", name_},
             {"components", Json::array({Json{{"type", "AutoplayRoute"}, {"waypoints", route_}},
                                         Json{{"type", "CashController"}, {"money", money_}}})},
             {"children", children}};
  // Shifting adds doubles, and sums such as 0.1 + 0.2 come out as 0.30000000000000004, so numbers
  // are rounded before they are written.
  LevelJsonWriter::RoundNumbers(level);
  return LevelJsonWriter::Level(level);
}
