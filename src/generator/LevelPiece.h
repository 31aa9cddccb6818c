#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// One authored stretch of a level: its objects in level-file form, placed
/// from its entry at z = 0, and the way the bot takes through it.
struct LevelPiece {
  using Point = std::array<double, 3>;
  /// One gate of a pair, as its overrides set it.
  struct Gate {
    std::string kind;  // add, multiply, subtract or divide
    int value = 1;
  };

  std::string file;  // asset path, for errors and the level's notes
  std::string name;
  Point entry{0, 0, 0};
  Point exit{0, 0, 0};
  double width = 0;    // the lane it needs, wall to wall
  int difficulty = 0;  // 0 (a walk) to 5
  int fromLevel = 0;   // the first level number the generator may use it in
  std::vector<Point> route;
  int recruits = 0;                        // free characters
  std::vector<std::array<Gate, 2>> gates;  // pairs, left then right
  nlohmann::ordered_json children;

  double Length() const { return exit[2] - entry[2]; }
  /// How far sideways the lane goes on after the piece.
  double Jog() const { return exit[0] - entry[0]; }
  /// Whether a ground of its own lies among its objects (a piece that jogs sideways needs one).
  bool LaysItsFloor() const;
  /// The crowd that leaves the piece when `crowd` enters it, takes every
  /// recruit and the better gate of each pair (as the bot's route does).
  int CrowdAfter(int crowd) const;

  /// Reads a piece file under the assets folder; throws LoadError naming the file and the field.
  static LevelPiece Load(const std::string& assetPath);
};
