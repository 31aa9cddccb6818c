#pragma once
#include <vector>

#include "engine/render/Billboard.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/QuadPass.h"
#include "engine/render/gl/ScreenPass.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

class Camera;

/// The OpenGL 3.3 forward renderer. Per camera, in increasing depth: clear,
/// opaque meshes (instanced by mesh and material), blob shadows, transparent
/// meshes far to near, billboards far to near, then the screen layers that
/// draw with that camera; after every camera the overlay layers. Needs a
/// current GL context for its whole life; throws std::runtime_error if the
/// context cannot run it.
class GlRenderer final : public RenderBackend {
 public:
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int farGroups = 0;  // level-of-detail groups drawn as their far list
  };

  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Where frames go: a framebuffer object (0: the window) of this many pixels.
  /// The owner keeps engine::Screen at the same size, so cameras and the UI agree.
  void SetTarget(GLuint framebuffer, int width, int height);
  void Render(RenderSystem& scene) override;
  const Stats& LastFrame() const { return stats_; }

 private:
  /// What the mesh programs read per instance.
  struct Instance {
    Mat4 clipFromModel;
    glm::mat3 normal;
  };
  struct Lighting {
    Vec3 toLight;
    Vec3 color;
    Vec3 sky;
    Vec3 ground;
  };

  void RenderCamera(RenderSystem& scene, const Camera& camera);
  void DrawMeshes(const Mat4& clipFromWorld, const Lighting& lighting);
  void DrawInstances(const Mesh& mesh, const Material& material, size_t firstInstance, size_t count);
  ShaderProgram& Use(const Material& material);
  static Lighting SceneLighting(const RenderSystem& scene);
  void DrawScreen(RenderSystem& scene, const Camera* camera);

  struct ContextCheck {
    ContextCheck();  // throws unless the current context can run the renderer
  };

  ContextCheck contextCheck_;  // first, so nothing touches GL before the check
  ShaderProgram meshProgram_;
  ShaderProgram texturedProgram_;
  ShaderProgram* current_ = nullptr;
  Lighting lighting_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  QuadPass quads_;
  ScreenPass screen_;
  SceneBatcher batcher_;
  ScreenGeometry screenGeometry_;
  std::vector<BillboardBatch> billboards_;
  std::vector<Instance> instanceData_;
  StreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
  GLuint framebuffer_ = 0;
  int width_ = 1;
  int height_ = 1;
  uint64_t frame_ = 0;
  Stats stats_;
};

}  // namespace engine
