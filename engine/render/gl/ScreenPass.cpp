/*
 * Draws the batches of a ScreenGeometry with one program, one vertex array and two buffers that
 * are refilled on each non-empty draw. The constructor records the vertex layout once; Draw sets
 * the GL state it depends on, uploads, then issues one indexed call per non-empty batch. Both need
 * a current GL context, and Draw leaves its blend and test settings in place for whatever runs
 * next.
 */
#include "engine/render/gl/ScreenPass.h"

#include <cstddef>

#include "engine/render/gl/Shaders.h"

namespace engine {

ScreenPass::ScreenPass() : program_(shaders::kScreenVertex, shaders::kScreenFragment, "screen") {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  // The vertex array remembers this index binding, and each attribute keeps the GL_ARRAY_BUFFER
  // bound when it is set, so both binds come first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  constexpr GLsizei kStride = sizeof(ScreenVertex);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(ScreenVertex, position));
  attribute(1, 2, offsetof(ScreenVertex, uv));
  attribute(2, 4, offsetof(ScreenVertex, color));
  attribute(3, 2, offsetof(ScreenVertex, local));
  attribute(4, 4, offsetof(ScreenVertex, shape));
  glBindVertexArray(0);
}

ScreenPass::~ScreenPass() { glDeleteVertexArrays(1, &vertexArray_); }

int ScreenPass::Draw(const ScreenGeometry& geometry, int width, int height, const GpuTextureCache& textures) {
  if (geometry.Empty()) return 0;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Destination alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  program_.Use();
  program_.Set("uScreenSize", Vec2(static_cast<float>(width), static_cast<float>(height)));
  program_.Set("uTexture", 0);
  // Bound before the uploads, because binding the index buffer changes whichever vertex array is
  // current.
  glBindVertexArray(vertexArray_);
  vertices_.Upload(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(ScreenVertex));
  indices_.Upload(geometry.Indices().data(), geometry.Indices().size() * sizeof(uint32_t));
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const ScreenBatch& batch : geometry.Batches()) {
    if (batch.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture.get()));
    // A batch counts in indices, GL takes a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
