#pragma once
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/QuadPass.h"
#include "engine/render/gl/ScreenPass.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

/// The OpenGL 3.3 forward renderer: draws frame packets. Per camera, in
/// increasing depth: clear, opaque meshes (instanced by mesh and material),
/// stand-ins, blob shadows, transparent meshes far to near, billboards far to near, then
/// the screen layers that draw with that camera; after every camera the
/// overlay layers. Reads nothing but the packet, so it may draw one frame while
/// the game runs the next. Needs a current GL context for its whole life;
/// throws std::runtime_error if the context cannot run it.
class GlRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int farGroups = 0;  // level-of-detail groups drawn as their far level
    int impostors = 0;  // those of them drawn as a stand-in
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Takes the packet's uploads and evictions, then draws it into its target.
  /// Billboards are sorted in place, so the packet is the renderer's until it returns.
  void Draw(FramePacket& packet);
  const Stats& LastFrame() const { return stats_; }

 private:
  /// What the mesh programs read per instance.
  struct Instance {
    Mat4 clipFromModel;
    glm::mat3 normal;
  };

  void ApplyResources(const FramePacket& packet);
  void DrawCamera(CameraPacket& camera, const FramePacket& packet);
  void DrawMeshes(const CameraPacket& camera);
  void DrawInstances(const MeshDraw& draw);
  void Use(const DrawMaterial& material);
  void DrawScreen(const ScreenGeometry& screen, const FramePacket& packet);

  struct ContextCheck {
    ContextCheck();  // throws unless the current context can run the renderer
  };

  ContextCheck contextCheck_;  // first, so nothing touches GL before the check
  ShaderProgram meshProgram_;
  ShaderProgram texturedProgram_;
  ShaderProgram* current_ = nullptr;
  SceneLighting lighting_{};
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  QuadPass quads_;
  ScreenPass screen_;
  std::vector<Instance> instanceData_;
  StreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
  Stats stats_;
};

}  // namespace engine
