#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "generator/LevelPiece.h"

/// Lays pieces end to end along +z into one level: the crew at the start, a
/// closed floor walled on both sides up to the finale, each piece's ids made
/// unique, its free characters handed to the crew, its coins to the cash
/// controller, the finale's enemies to the second stage, its route appended.
class LevelAssembler {
 public:
  /// Where the first piece's entry goes; the team stands around z 0.
  static constexpr double kLaneStart = 2;
  static constexpr int kTeam = 4;

  explicit LevelAssembler(std::string name);

  void AddLane(const LevelPiece& piece);
  /// Closes the lane and places the finale with its first `enemies` arena enemies.
  void AddFinale(const LevelPiece& piece, int enemies);
  /// The level file's text (after AddFinale).
  std::string Text() const;

 private:
  void Place(const LevelPiece& piece, double at, int enemies);

  std::string name_;
  double cursor_ = kLaneStart;
  int slot_ = 0;
  nlohmann::ordered_json members_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json players_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json secondStage_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json money_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json route_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json lane_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json objects_ = nlohmann::ordered_json::array();
};
