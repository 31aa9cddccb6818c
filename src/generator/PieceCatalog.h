#pragma once
#include <string>
#include <vector>

#include "generator/LevelPiece.h"

/// The pieces levels are made of, as listed in levels/pieces/pieces.json:
/// the lane pieces in their listed order and the finale (bank door, arena, finish).
struct PieceCatalog {
  static constexpr const char* kFile = "levels/pieces/pieces.json";
  /// The lane the generator builds, wall to wall; a wider piece does not fit.
  static constexpr double kLaneWidth = 12;

  std::vector<LevelPiece> lane;
  LevelPiece finale;

  /// Reads the list and every piece in it; throws LoadError naming the file and the field.
  static PieceCatalog Load(const std::string& assetPath = kFile);
};
