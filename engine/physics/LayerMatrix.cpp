/*
 * Stores layer collisions as 32 rows of 32 bits, where bit b of row a tells whether layers a and b
 * collide. SetCollides writes both rows of a pair, so a lookup gives the same answer in either
 * order. Parse starts from the all-collide default and clears the listed pairs, throwing at the
 * first malformed entry.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/Assets.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/LoadError.h"

namespace engine {

int LayerMatrix::Index(int layer) {
  if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
  return layer;
}

void LayerMatrix::SetCollides(int layer1, int layer2, bool collide) {
  // Both layers are checked before the first write, so a bad one leaves the table as it was.
  // Clearing (8, 10) drops bit 10 of row 8 and bit 8 of row 10.
  const int a = Index(layer1);
  const int b = Index(layer2);
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

LayerMatrix LayerMatrix::Parse(std::string_view text, const std::string& file) {
  const nlohmann::json root = JsonReader::Parse(text, file);
  if (!root.is_object()) throw LoadError(file, "", "expected an object");
  LayerMatrix matrix;
  // Reports a misspelt key, which would otherwise leave every pair colliding without a word.
  for (const auto& [key, value] : root.items()) {
    if (key != "ignore") throw LoadError(file, "/" + key, "unknown field (expected \"ignore\")");
  }
  if (!root.contains("ignore")) return matrix;
  const nlohmann::json& pairs = root["ignore"];
  if (!pairs.is_array()) throw LoadError(file, "/ignore", "expected an array of layer pairs");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string path = "/ignore/" + std::to_string(i);
    const nlohmann::json& pair = pairs[i];
    if (!pair.is_array() || pair.size() != 2) throw LoadError(file, path, "expected a pair of layers [a, b]");
    int layers[2];
    for (size_t k = 0; k < 2; ++k) {
      const nlohmann::json& layer = pair[k];
      // Compared in 64 bits, so 4294967304 is refused rather than narrowed to 8.
      if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() >= kLayerCount) {
        throw LoadError(file, path + "/" + std::to_string(k), "expected a layer number from 0 to 31");
      }
      layers[k] = layer.get<int>();
    }
    matrix.SetCollides(layers[0], layers[1], false);
  }
  return matrix;
}

LayerMatrix LayerMatrix::LoadProjectTable() {
  if (!Assets::Exists(kAssetPath)) return {};
  return Parse(Assets::ReadText(kAssetPath), kAssetPath);
}

}  // namespace engine
