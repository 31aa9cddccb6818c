#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Which layers collide with which, for contacts and triggers alike. Every
/// pair collides unless the project's table (assets/physics/layers.json) or
/// Physics::IgnoreLayerCollision says otherwise. The table lists the pairs
/// that do not collide:
///
///   { "ignore": [[8, 10], [2, 2]] }
class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kAssetPath = "physics/layers.json";

  bool Collides(int layer1, int layer2) const { return (rows_[Index(layer1)] >> Index(layer2)) & 1u; }
  void SetCollides(int layer1, int layer2, bool collide);
  /// Mask of the layers that collide with `layer`.
  uint32_t Row(int layer) const { return rows_[Index(layer)]; }

  /// Throws LoadError naming `file` and the field at fault.
  static LayerMatrix Parse(std::string_view text, const std::string& file);
  /// The project's table, or all-collide when the file is absent. Throws LoadError.
  static LayerMatrix LoadProjectTable();

 private:
  /// Layers outside 0 to 31 are a programming error.
  static int Index(int layer);
  std::array<uint32_t, kLayerCount> rows_ = MakeAllCollide();
  static std::array<uint32_t, kLayerCount> MakeAllCollide() {
    std::array<uint32_t, kLayerCount> rows{};
    rows.fill(0xFFFFFFFFu);
    return rows;
  }
};

}  // namespace engine
