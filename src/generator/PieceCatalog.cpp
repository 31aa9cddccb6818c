/*
 * Loads the piece list and every piece it names, then adds the checks that apply only to lane
 * pieces: width, a centred entry and a floor for sideways exits. LevelPiece::Load has already
 * checked each piece on its own by then.
 */
#include "generator/PieceCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace {

// The names in the list are relative to the list's folder: "levels/pieces/pieces.json" with
// "a.json" gives "levels/pieces/a.json".
std::string Beside(const std::string& listPath, const std::string& file) {
  const size_t slash = listPath.rfind('/');
  return slash == std::string::npos ? file : listPath.substr(0, slash + 1) + file;
}

}  // namespace

PieceCatalog PieceCatalog::Load(const std::string& assetPath) {
  const nlohmann::json root = nlohmann::json::parse(engine::Assets::ReadText(assetPath), nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw engine::LoadError(assetPath, "", "not a JSON object");
  const auto lane = root.find("lane");
  // Two is the least that can work, because LevelGenerator takes opening pieces from even and odd
  // places separately.
  if (lane == root.end() || !lane->is_array() || lane->size() < 2) {
    throw engine::LoadError(assetPath, "/lane", "expected a list of at least two piece files");
  }
  PieceCatalog catalog;
  for (size_t i = 0; i < lane->size(); ++i) {
    const std::string at = "/lane/" + std::to_string(i);
    if (!(*lane)[i].is_string()) throw engine::LoadError(assetPath, at, "expected a file name");
    LevelPiece piece = LevelPiece::Load(Beside(assetPath, (*lane)[i].get<std::string>()));
    if (piece.width > kLaneWidth) {
      throw engine::LoadError(piece.file, "/piece/width", "wider than the lane (" + std::to_string(kLaneWidth) + ")");
    }
    if (piece.entry[0] != 0) throw engine::LoadError(piece.file, "/piece", "a lane piece enters in the middle (x 0)");
    if (piece.Jog() != 0 && !piece.LaysItsFloor()) {
      throw engine::LoadError(piece.file, "/piece/exit",
                              "a piece that leaves off the middle lays its own floor (a ground)");
    }
    // List order matters: LevelGenerator picks pieces by index, so reordering the file changes the
    // levels a seed gives.
    catalog.lane.push_back(std::move(piece));
  }
  const auto finale = root.find("finale");
  if (finale == root.end() || !finale->is_string())
    throw engine::LoadError(assetPath, "/finale", "expected a file name");
  // The finale skips the lane checks above.
  catalog.finale = LevelPiece::Load(Beside(assetPath, finale->get<std::string>()));
  return catalog;
}
