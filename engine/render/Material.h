#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a surface looks: a colour, an optional texture (with offset and scale of
/// its coordinates), lit or unlit, opaque or blended. Renderers share a
/// material until one asks for its own copy (MeshRenderer::GetMaterial).
class Material {
 public:
  Material();
  explicit Material(const Color& color);
  Material(const Material& other);
  Material& operator=(const Material& other);

  /// Distinguishes materials for batching; never reused.
  uint64_t Id() const { return id_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Vec2 MainTextureOffset() const { return textureOffset_; }
  void SetMainTextureOffset(const Vec2& offset) { textureOffset_ = offset; }
  Vec2 MainTextureScale() const { return textureScale_; }
  void SetMainTextureScale(const Vec2& scale) { textureScale_ = scale; }

  /// Blended over the opaque scene, drawn back to front, without writing depth.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  /// Unlit surfaces show their colour as it is (markers, effects).
  bool Lit() const { return lit_; }
  void SetLit(bool lit) { lit_ = lit; }
  /// Both faces drawn (flat meshes seen from either side).
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

  /// Reads a material file (assets/materials/*.json):
  ///   {"color": [r, g, b, a], "texture": "textures/track.png", "textureOffset": [u, v],
  ///    "textureScale": [u, v], "transparent": false, "lit": true, "doubleSided": false}
  /// Every key is optional; unknown keys and wrong types throw LoadError.
  static std::shared_ptr<Material> LoadAsset(const std::string& assetPath);

 private:
  uint64_t id_;
  std::string name_;
  Color color_{1, 1, 1, 1};
  std::shared_ptr<Texture> texture_;
  Vec2 textureOffset_{0, 0};
  Vec2 textureScale_{1, 1};
  bool transparent_ = false;
  bool lit_ = true;
  bool doubleSided_ = false;
};

}  // namespace engine
