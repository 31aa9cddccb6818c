#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

constexpr uint64_t kCacheMaxAge = 600;  // frames a GPU resource survives unused
const Color kNoCameraColor{0.12f, 0.13f, 0.16f, 1};

struct Lighting {
  Vec3 toLight;
  Vec3 color;
  Vec3 sky;
  Vec3 ground;
};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Lighting SceneLighting(const RenderSystem& scene) {
  if (!scene.Lights().empty()) {
    const Light& light = *scene.Lights().front();
    return {-light.GetTransform().Forward(), Rgb(light.GetColor()) * light.Intensity(), Rgb(light.SkyColor()),
            Rgb(light.GroundColor())};
  }
  const Light defaults;
  return {-(Euler(50, -30, 0) * kForward), Rgb(defaults.GetColor()) * defaults.Intensity(), Rgb(defaults.SkyColor()),
          Rgb(defaults.GroundColor())};
}

}  // namespace

GlRenderer::ContextCheck::ContextCheck() {
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    throw std::runtime_error("the GL context is not desktop OpenGL 3.3 or later");
  }
}

GlRenderer::GlRenderer() : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment, "mesh") {
  glGenBuffers(1, &instanceBuffer_);
}

GlRenderer::~GlRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

void GlRenderer::SetTarget(GLuint framebuffer, int width, int height) {
  framebuffer_ = framebuffer;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void GlRenderer::Render(RenderSystem& scene) {
  ++frame_;
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);

  std::vector<const Camera*> cameras(scene.Cameras().begin(), scene.Cameras().end());
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  if (cameras.empty()) {
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) RenderCamera(scene, *camera);
  DrawScreen(scene, nullptr);

  if (frame_ % 60 == 0) {
    meshes_.Evict(frame_, kCacheMaxAge);
    textures_.Evict(frame_, kCacheMaxAge);
  }
}

void GlRenderer::RenderCamera(RenderSystem& scene, const Camera& camera) {
  const Vec4 rect = camera.PixelRect();
  const GLint x = static_cast<GLint>(std::lround(rect.x));
  const GLint y = static_cast<GLint>(std::lround(rect.y));
  const GLsizei w = static_cast<GLsizei>(std::lround(rect.z));
  const GLsizei h = static_cast<GLsizei>(std::lround(rect.w));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
    const Color c = camera.BackgroundColor();
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.GetClearFlags() == Camera::ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const Mat4 clipFromWorld = ClipFromWorld(camera, aspect);
  batcher_.Collect(scene, camera, aspect);
  stats_.culled += batcher_.CulledCount();

  const Lighting lighting = SceneLighting(scene);
  meshProgram_.Use();
  meshProgram_.Set("uToLight", lighting.toLight);
  meshProgram_.Set("uLightColor", lighting.color);
  meshProgram_.Set("uSkyColor", lighting.sky);
  meshProgram_.Set("uGroundColor", lighting.ground);
  DrawMeshes(clipFromWorld);

  stats_.drawCalls += quads_.DrawShadows(batcher_.Shadows(), clipFromWorld);

  billboards_.clear();
  for (BillboardSource* source : scene.BillboardSources()) source->CollectBillboards(billboards_);
  const Transform& eye = camera.GetTransform();
  stats_.drawCalls +=
      quads_.DrawBillboards(billboards_, clipFromWorld, eye.Position(), eye.Right(), eye.Up(), textures_, frame_);

  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  DrawScreen(scene, &camera);
}

void GlRenderer::DrawMeshes(const Mat4& clipFromWorld) {
  // Opaque instances first, then one matrix per transparent draw, in one upload.
  instanceData_.assign(batcher_.Instances().begin(), batcher_.Instances().end());
  const size_t firstTransparent = instanceData_.size();
  for (const auto& draw : batcher_.Transparent()) instanceData_.push_back(draw.model);
  if (instanceData_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Mat4)), instanceData_.data(),
               GL_STREAM_DRAW);

  meshProgram_.Set("uClipFromWorld", clipFromWorld);
  meshProgram_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const auto& batch : batcher_.Opaque()) {
    DrawInstances(*batch.mesh, *batch.material, batch.firstInstance, batch.instanceCount);
  }

  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const auto& transparent = batcher_.Transparent();
  for (size_t i = 0; i < transparent.size();) {
    // Neighbours in the far-to-near order that share mesh and material go in one call.
    size_t end = i + 1;
    while (end < transparent.size() && transparent[end].mesh == transparent[i].mesh &&
           transparent[end].material == transparent[i].material) {
      ++end;
    }
    DrawInstances(*transparent[i].mesh, *transparent[i].material, firstTransparent + i, end - i);
    i = end;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawInstances(const Mesh& mesh, const Material& material, size_t firstInstance, size_t count) {
  const GpuMeshCache::Entry* gpu = meshes_.Get(mesh, frame_);
  if (!gpu) return;
  const Color& color = material.GetColor();
  meshProgram_.Set("uColor", Vec4(color.r, color.g, color.b, color.a));
  meshProgram_.Set("uLit", material.Lit() ? 1 : 0);
  const Vec2 scale = material.MainTextureScale();
  const Vec2 offset = material.MainTextureOffset();
  meshProgram_.Set("uTextureTransform", Vec4(scale.x, scale.y, offset.x, offset.y));
  meshProgram_.Set("uTextured", material.MainTexture() ? 1 : 0);
  if (material.MainTexture()) glBindTexture(GL_TEXTURE_2D, textures_.Get(material.MainTexture().get(), frame_));
  if (material.DoubleSided()) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }

  glBindVertexArray(gpu->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = firstInstance * sizeof(Mat4);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(base + column * sizeof(Vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  stats_.triangles += gpu->indexCount / 3 * static_cast<int>(count);
}

void GlRenderer::DrawScreen(RenderSystem& scene, const Camera* camera) {
  screenGeometry_.Clear();
  for (ScreenLayer* layer : scene.ScreenLayers()) layer->BuildScreen(camera, screenGeometry_);
  stats_.drawCalls += screen_.Draw(screenGeometry_, width_, height_, textures_, frame_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
