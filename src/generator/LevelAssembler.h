#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "generator/LevelPiece.h"

/// Lays pieces end to end along +z into one level: the crew at the start, a
/// closed floor walled on both sides up to the finale (a piece that jogs
/// sideways lays its own, and the lane goes on beside where it came from), each piece's ids made
/// unique, its free characters handed to the crew, its coins to the cash
/// controller, the finale's enemies to the second stage, its route appended.
class LevelAssembler {
 public:
  /// Where the first piece's entry goes; the team stands around z 0.
  static constexpr double kLaneStart = 2;
  static constexpr int kTeam = 4;
  /// The lane's floor (15 wide, with 1.5-wide walls) begins here; its back wall closes it behind the start.
  static constexpr double kLaneBack = -6;

  explicit LevelAssembler(std::string name);

  void AddLane(const LevelPiece& piece);
  /// Closes the lane and places the finale with its first `enemies` arena enemies.
  void AddFinale(const LevelPiece& piece, int enemies);
  /// The level file's text (after AddFinale).
  std::string Text() const;

 private:
  void Place(const LevelPiece& piece, double dx, double dz, int enemies);
  /// Floors and walls the straight run from straightFrom_ up to `end`.
  void CloseStraight(double end);

  std::string name_;
  double cursor_ = kLaneStart;
  double laneX_ = 0;                 // where the lane's middle is now
  double straightFrom_ = kLaneBack;  // where the straight run being laid began
  bool backClosed_ = false;          // the back wall behind the start is laid
  int slot_ = 0;
  nlohmann::ordered_json members_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json players_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json secondStage_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json money_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json route_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json lane_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json objects_ = nlohmann::ordered_json::array();
};
