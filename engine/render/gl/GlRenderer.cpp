/*
 * Turns one frame packet into GL calls. Draw applies the packet's uploads and evictions first,
 * then draws each camera in turn and finally the overlay. A camera's instance data goes up in a
 * single buffer, and its mesh draws pick their range of it by first instance and count. Lighting,
 * the bound mesh program and the statistics are members that the drawing steps share, so the steps
 * depend on running in this order on the thread that holds the context.
 */
#include "engine/render/gl/GlRenderer.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

const Color kNoCameraColor{0.12f, 0.13f, 0.16f, 1};

}  // namespace

GlRenderer::ContextCheck::ContextCheck() {
#ifndef __EMSCRIPTEN__
  // epoxy gives the version as ten times the major number plus the minor, so 3.3 reads as 33.
  // Throwing here ends construction before any member that owns GL objects exists.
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

// Both programs are built from the same sources; the TEXTURED define selects the variant. GLSL
// wants #version ahead of everything else, so the prefix is joined on here, with the define after
// it.
GlRenderer::GlRenderer()
    : meshProgram_(std::string("#version 330 core\n") + shaders::kMeshVertex,
                   std::string("#version 330 core\n") + shaders::kMeshFragment, "mesh"),
      texturedProgram_(std::string("#version 330 core\n#define TEXTURED\n") + shaders::kMeshVertex,
                       std::string("#version 330 core\n#define TEXTURED\n") + shaders::kMeshFragment, "textured mesh") {
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Draw(FramePacket& packet) {
  stats_ = {};
  stats_.culled = packet.culled;
  stats_.farGroups = packet.farGroups;
  stats_.impostors = packet.impostors;
  ApplyResources(packet);
  glBindFramebuffer(GL_FRAMEBUFFER, packet.framebuffer);
  glViewport(0, 0, packet.width, packet.height);
  // glClear obeys the scissor test, so a rectangle left enabled would confine the clear below to
  // part of the target.
  glDisable(GL_SCISSOR_TEST);
  if (packet.noCamera) {
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (CameraPacket& camera : packet.Cameras()) DrawCamera(camera, packet);
  DrawScreen(packet.overlay, packet);
}

void GlRenderer::ApplyResources(const FramePacket& packet) {
  for (const MeshUpload& upload : packet.meshUploads) meshes_.Upload(upload);
  for (const TextureUpload& upload : packet.textureUploads) textures_.Upload(upload);
  // Evictions follow uploads, so an id that is in both lists ends up freed.
  for (uint64_t id : packet.meshEvictions) meshes_.Free(id);
  for (uint64_t id : packet.textureEvictions) textures_.Free(id);
}

void GlRenderer::DrawCamera(CameraPacket& camera, const FramePacket& packet) {
  glViewport(camera.x, camera.y, camera.width, camera.height);
  // The viewport does not limit glClear; the scissor rectangle does, and keeps one camera's clear
  // out of another's area.
  glScissor(camera.x, camera.y, camera.width, camera.height);
  glEnable(GL_SCISSOR_TEST);
  // A depth clear has no effect while depth writes are masked off.
  glDepthMask(GL_TRUE);
  // Clearing color also clears depth. With neither flag set, the camera draws over the color and
  // depth already there.
  if (camera.clearColor) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearDepth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  DrawMeshes(camera);
  stats_.drawCalls += quads_.DrawShadows(camera.shadows, camera.clipFromWorld);
  stats_.drawCalls +=
      quads_.DrawBillboards(camera.billboards, camera.clipFromWorld, camera.eye, camera.right, camera.up, textures_);

  // Screen layers are given the size of the whole target, so the camera's rectangle must not clip
  // them.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  DrawScreen(camera.screen, packet);
}

void GlRenderer::DrawMeshes(const CameraPacket& camera) {
  // Every instance of the camera, opaque and transparent, in one upload.
  instanceData_.clear();
  for (const Mat4& model : camera.models) {
    // The position in this array must match the model's position in camera.models, because
    // firstInstance indexes both.
    instanceData_.push_back({camera.clipFromWorld * model, NormalMatrix(model)});
  }
  if (!instanceData_.empty()) instanceBuffer_.Upload(instanceData_.data(), instanceData_.size() * sizeof(Instance));

  lighting_ = camera.lighting;
  // Other passes have bound their own programs since the last mesh draw, so the remembered one no
  // longer counts.
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const MeshDraw& draw : camera.opaque) DrawInstances(draw);
  const int standIns =
      quads_.DrawImpostors(camera.impostors, camera.impostorDraws, camera.clipFromWorld, camera.eye, textures_);
  if (standIns > 0) current_ = nullptr;
  stats_.drawCalls += standIns;
  stats_.triangles += static_cast<int>(camera.impostors.size()) * 2;

  // Transparent meshes are still depth tested but do not write depth, so they cannot hide one
  // another. They blend in list order.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses a factor of one for the source so that coverage adds up: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const MeshDraw& draw : camera.transparent) DrawInstances(draw);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Binds the program only when it changes, but sets the material's values on every call, since
// consecutive draws may share a program and differ in material.
void GlRenderer::Use(const DrawMaterial& material) {
  ShaderProgram& program = material.texture ? texturedProgram_ : meshProgram_;
  if (current_ != &program) {
    program.Use();
    program.Set("uTexture", 0);
    current_ = &program;
  }
  if (material.lit) {
    program.Set("uToLight", lighting_.toLight);
    program.Set("uLightColor", lighting_.color);
    program.Set("uSkyColor", lighting_.sky);
    program.Set("uGroundColor", lighting_.ground);
  } else {
    // Unlit materials use the same program with constant lighting: a black light, and white from
    // both sky and ground.
    program.Set("uLightColor", Vec3{0, 0, 0});
    program.Set("uSkyColor", Vec3{1, 1, 1});
    program.Set("uGroundColor", Vec3{1, 1, 1});
  }
  const Color& color = material.color;
  program.Set("uColor", Vec4(color.r, color.g, color.b, color.a));
  program.Set("uTextureTransform", material.textureTransform);
  if (material.texture) glBindTexture(GL_TEXTURE_2D, textures_.Get(material.texture));
}

void GlRenderer::DrawInstances(const MeshDraw& draw) {
  const GpuMeshCache::Entry* gpu = meshes_.Find(draw.mesh);
  if (!gpu) return;
  Use(draw.material);
  if (draw.material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }

  glBindVertexArray(gpu->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Name());
  // OpenGL 3.3 has no base instance for draws, so the attribute pointers are moved instead. An
  // instance is 16 + 9 floats, 100 bytes, so firstInstance 5 starts at byte 500.
  const size_t base = draw.firstInstance * sizeof(Instance);
  // A matrix attribute takes one location per column: 3 to 6 here, 7 to 9 for the normal matrix.
  // The divisor of 1 advances them per instance, not per vertex.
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
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(draw.instanceCount));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  // For example, 36 indices drawn 10 times count as 12 * 10 = 120 triangles.
  stats_.triangles += gpu->indexCount / 3 * static_cast<int>(draw.instanceCount);
}

void GlRenderer::DrawScreen(const ScreenGeometry& screen, const FramePacket& packet) {
  stats_.drawCalls += screen_.Draw(screen, packet.width, packet.height, textures_);
  // Binds the packet's target again so that the next camera draws into it whatever the screen pass
  // left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, packet.framebuffer);
}

}  // namespace engine
