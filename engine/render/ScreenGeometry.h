#pragma once
// Flat geometry in screen pixels (origin bottom left, y up), built by the UI
// each frame and drawn by the renderer over the scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a screen vertex's texture is read.
enum class ScreenShading : uint8_t {
  Color = 0,     // colour times the texture (white when there is none)
  Distance = 1,  // the texture's first channel is a signed distance to a glyph's edge
};

struct ScreenVertex {
  Vec2 position;  // pixels
  Vec2 uv;
  Vec4 color;
  /// Position relative to the centre of the shape's rectangle, in pixels; with
  /// `shape` (half width, half height, corner radius, shading) it rounds corners.
  Vec2 local;
  Vec4 shape;
};

/// A run of triangles sharing one texture.
struct ScreenBatch {
  std::shared_ptr<Texture> texture;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class ScreenGeometry {
 public:
  void Clear();
  bool Empty() const { return indices_.empty(); }

  /// Starts a batch unless the last one uses the same texture; returns the
  /// index the next added vertex gets.
  uint32_t Begin(const std::shared_ptr<Texture>& texture);
  void AddVertex(const ScreenVertex& vertex) { vertices_.push_back(vertex); }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  const std::vector<ScreenVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<ScreenBatch>& Batches() const { return batches_; }

 private:
  std::vector<ScreenVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<ScreenBatch> batches_;
};

}  // namespace engine
