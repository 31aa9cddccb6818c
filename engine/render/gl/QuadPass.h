#pragma once
#include <vector>

#include "engine/render/Billboard.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

/// Quads over the opaque scene: blob shadows on the ground and
/// camera-facing billboards, both blended without writing depth.
class QuadPass {
 public:
  QuadPass();
  ~QuadPass();
  QuadPass(const QuadPass&) = delete;
  QuadPass& operator=(const QuadPass&) = delete;

  /// Each returns the number of draw calls made.
  int DrawShadows(const std::vector<SceneBatcher::Shadow>& shadows, const Mat4& clipFromWorld);
  /// Batches are drawn far to near, and the billboards of each batch far to near.
  int DrawBillboards(std::vector<BillboardBatch>& batches, const Mat4& clipFromWorld, const Vec3& eye,
                     const Vec3& right, const Vec3& up, const GpuTextureCache& textures);

 private:
  ShaderProgram shadowProgram_;
  ShaderProgram billboardProgram_;
  GLuint cornerBuffer_ = 0;
  StreamBuffer instances_{GL_ARRAY_BUFFER};
  // Blob shadows: four corners of a disc (corner, centre and radius, opacity), six indices a disc.
  static constexpr size_t kShadowVertexFloats = 7;
  StreamBuffer shadowVertices_{GL_ARRAY_BUFFER};
  StreamBuffer shadowIndices_{GL_ELEMENT_ARRAY_BUFFER};
  size_t shadowIndexCount_ = 0;
  GLuint shadowArray_ = 0;
  GLuint billboardArray_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
