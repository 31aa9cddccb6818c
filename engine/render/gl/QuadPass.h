#pragma once
#include <vector>

#include "engine/render/Billboard.h"
#include "engine/render/FramePacket.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

/// Quads in the scene: stand-ins for far groups, cut out of their atlases and
/// drawn as solid as meshes; over them blob shadows on the ground and
/// camera-facing billboards, both blended without writing depth.
class QuadPass {
 public:
  QuadPass();
  ~QuadPass();
  QuadPass(const QuadPass&) = delete;
  QuadPass& operator=(const QuadPass&) = delete;

  /// Each returns the number of draw calls made.
  int DrawImpostors(const std::vector<ImpostorQuad>& quads, const std::vector<ImpostorDraw>& draws,
                    const Mat4& clipFromWorld, const Vec3& eye, const GpuTextureCache& textures);
  int DrawShadows(const std::vector<SceneBatcher::Shadow>& shadows, const Mat4& clipFromWorld);
  /// Batches are drawn far to near, and the billboards of each batch far to near.
  int DrawBillboards(std::vector<BillboardBatch>& batches, const Mat4& clipFromWorld, const Vec3& eye,
                     const Vec3& right, const Vec3& up, const GpuTextureCache& textures);

 private:
  ShaderProgram shadowProgram_;
  ShaderProgram billboardProgram_;
  ShaderProgram impostorProgram_;
  GLuint cornerBuffer_ = 0;
  StreamBuffer instances_{GL_ARRAY_BUFFER};
  /// Makes the shared index list cover `quads` quads of four corners each.
  void CoverQuads(size_t quads);
  // Blob shadows: four corners of a disc (corner, centre and radius, opacity), six indices a disc.
  static constexpr size_t kShadowVertexFloats = 7;
  StreamBuffer shadowVertices_{GL_ARRAY_BUFFER};
  StreamBuffer quadIndices_{GL_ELEMENT_ARRAY_BUFFER};
  size_t quadIndexCount_ = 0;
  GLuint shadowArray_ = 0;
  // Stand-ins: four corners of a quad (corner, base and half width, rise, atlas rectangle).
  static constexpr size_t kImpostorVertexFloats = 13;
  StreamBuffer impostorVertices_{GL_ARRAY_BUFFER};
  GLuint impostorArray_ = 0;
  GLuint billboardArray_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
