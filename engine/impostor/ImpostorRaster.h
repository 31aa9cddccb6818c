#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FramePacket.h"

namespace engine {

class Mesh;

/// Draws lit triangles into a small picture on the CPU, with a depth buffer and
/// four samples a pixel. The light is worked out per vertex as the renderer's
/// mesh program does it, so a picture of a mesh looks as the mesh drawn would.
class ImpostorRaster {
 public:
  ImpostorRaster(int width, int height);

  void Clear();
  /// `toPicture` takes mesh space to the picture: x and y in pixels (y up), z
  /// the depth (smaller is nearer); `toWorld` takes it to the world, where the
  /// light falls. An unlit material shows its plain colour.
  void Draw(const Mesh& mesh, const Mat4& toPicture, const Mat4& toWorld, const Color& color, bool lit,
            const SceneLighting& light);
  /// Writes the picture into an RGBA8 image `stride` pixels wide (rows from the
  /// bottom up) with its lower left corner at (x, y). Alpha is the covered share
  /// of a pixel; a clear pixel takes its covered neighbours' colour, so filtering
  /// at the outline does not darken it.
  void Resolve(std::vector<uint8_t>& image, int stride, int x, int y) const;

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  static constexpr int kSamplesAcross = 2;
  int width_;
  int height_;
  std::vector<float> depth_;  // per sample; infinity where nothing was drawn
  std::vector<Vec3> color_;   // per sample
};

}  // namespace engine
