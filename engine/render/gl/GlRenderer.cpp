#include "engine/render/gl/GlRenderer.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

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

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

/// The normal matrix up to a positive factor: the cofactors of the linear part
/// (no division, so a zero scale stays finite), mirrored with it.
glm::mat3 NormalMatrix(const Mat4& model) {
  const Vec3 x(model[0]), y(model[1]), z(model[2]);
  const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
  return glm::dot(x, glm::cross(y, z)) < 0 ? -cofactors : cofactors;
}

}  // namespace

GlRenderer::ContextCheck::ContextCheck() {
#ifndef __EMSCRIPTEN__
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    throw std::runtime_error("the GL context is not desktop OpenGL 3.3 or later");
  }
  // A software rasteriser allocates and frees megabytes every frame. With the
  // C library's defaults the heap is handed back to the system after each
  // frame and faulted in again during the next; keep it instead.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

GlRenderer::GlRenderer()
    : meshProgram_(std::string("#version 330 core\n") + shaders::kMeshVertex,
                   std::string("#version 330 core\n") + shaders::kMeshFragment, "mesh"),
      texturedProgram_(std::string("#version 330 core\n#define TEXTURED\n") + shaders::kMeshVertex,
                       std::string("#version 330 core\n#define TEXTURED\n") + shaders::kMeshFragment, "textured mesh") {
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetTarget(GLuint framebuffer, int width, int height) {
  framebuffer_ = framebuffer;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

GlRenderer::Lighting GlRenderer::SceneLighting(const RenderSystem& scene) {
  if (!scene.Lights().empty()) {
    const Light& light = *scene.Lights().front();
    return {-light.GetTransform().Forward(), Rgb(light.GetColor()) * light.Intensity(), Rgb(light.SkyColor()),
            Rgb(light.GroundColor())};
  }
  const Light defaults;
  return {-(Euler(50, -30, 0) * kForward), Rgb(defaults.GetColor()) * defaults.Intensity(), Rgb(defaults.SkyColor()),
          Rgb(defaults.GroundColor())};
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
  stats_.farGroups += batcher_.FarGroupCount();
  DrawMeshes(clipFromWorld, SceneLighting(scene));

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

void GlRenderer::DrawMeshes(const Mat4& clipFromWorld, const Lighting& lighting) {
  // Opaque instances first, then one per transparent draw, in one upload.
  instanceData_.clear();
  for (const Mat4& model : batcher_.Instances()) instanceData_.push_back({clipFromWorld * model, NormalMatrix(model)});
  const size_t firstTransparent = instanceData_.size();
  for (const auto& draw : batcher_.Transparent()) {
    instanceData_.push_back({clipFromWorld * draw.model, NormalMatrix(draw.model)});
  }
  if (instanceData_.empty()) return;
  instanceBuffer_.Upload(instanceData_.data(), instanceData_.size() * sizeof(Instance));

  lighting_ = lighting;
  current_ = nullptr;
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

ShaderProgram& GlRenderer::Use(const Material& material) {
  ShaderProgram& program = material.MainTexture() ? texturedProgram_ : meshProgram_;
  if (current_ != &program) {
    program.Use();
    program.Set("uTexture", 0);
    current_ = &program;
  }
  if (material.Lit()) {
    program.Set("uToLight", lighting_.toLight);
    program.Set("uLightColor", lighting_.color);
    program.Set("uSkyColor", lighting_.sky);
    program.Set("uGroundColor", lighting_.ground);
  } else {
    program.Set("uLightColor", Vec3{0, 0, 0});
    program.Set("uSkyColor", Vec3{1, 1, 1});
    program.Set("uGroundColor", Vec3{1, 1, 1});
  }
  const Color& color = material.GetColor();
  program.Set("uColor", Vec4(color.r, color.g, color.b, color.a));
  const Vec2 scale = material.MainTextureScale();
  const Vec2 offset = material.MainTextureOffset();
  program.Set("uTextureTransform", Vec4(scale.x, scale.y, offset.x, offset.y));
  if (material.MainTexture()) glBindTexture(GL_TEXTURE_2D, textures_.Get(material.MainTexture().get(), frame_));
  return program;
}

void GlRenderer::DrawInstances(const Mesh& mesh, const Material& material, size_t firstInstance, size_t count) {
  const GpuMeshCache::Entry* gpu = meshes_.Get(mesh, frame_);
  if (!gpu) return;
  Use(material);
  if (material.DoubleSided()) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }

  glBindVertexArray(gpu->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Name());
  const size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, clipFromModel) + column * sizeof(Vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(7 + column);
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, normal) + column * sizeof(Vec3)));
    glVertexAttribDivisor(7 + column, 1);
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
