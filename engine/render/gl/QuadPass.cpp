#include "engine/render/gl/QuadPass.h"

#include <algorithm>

#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call and is
// recorded in the bound vertex array, so both must be bound first. Stride and offset are in bytes.
void VertexAttribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

void InstanceAttribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  VertexAttribute(index, size, stride, offset);
  glVertexAttribDivisor(index, 1);
}

// Corner signs in triangle strip order: bottom left, bottom right, top left, top right. The index
// pattern in CoverQuads relies on it.
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

// Depth is tested but not written, so blended quads disappear behind solid things without hiding
// each other. The additive mode leaves the target's alpha as it was, while the normal mode
// accumulates it.
void BlendOverScene(bool additive) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

}  // namespace

QuadPass::QuadPass()
    : shadowProgram_(shaders::kShadowVertex, shaders::kShadowFragment, "blob shadow"),
      billboardProgram_(shaders::kBillboardVertex, shaders::kBillboardFragment, "billboard"),
      impostorProgram_(shaders::kImpostorVertex, shaders::kImpostorFragment, "stand-in") {
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);

  glGenVertexArrays(1, &shadowArray_);
  glBindVertexArray(shadowArray_);
  // The vertex array keeps this buffer's name, so later uploads must go to the same buffer object
  // for the pointers below to stay valid.
  glBindBuffer(GL_ARRAY_BUFFER, shadowVertices_.Name());
  VertexAttribute(0, 2, kShadowVertexFloats * sizeof(float), 0);
  // Offsets follow the order in which DrawShadows writes a vertex: 2 corner floats, 4 for centre
  // and radius, 1 for opacity, 7 in all. Change both together.
  VertexAttribute(3, 4, kShadowVertexFloats * sizeof(float), 2 * sizeof(float));
  VertexAttribute(4, 1, kShadowVertexFloats * sizeof(float), 6 * sizeof(float));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.Name());

  glGenVertexArrays(1, &impostorArray_);
  glBindVertexArray(impostorArray_);
  glBindBuffer(GL_ARRAY_BUFFER, impostorVertices_.Name());
  VertexAttribute(0, 2, kImpostorVertexFloats * sizeof(float), 0);
  // Matches the 13 floats DrawImpostors writes: corner at 0, base and half width at 2, rise at 6,
  // atlas rectangle at 9.
  VertexAttribute(3, 4, kImpostorVertexFloats * sizeof(float), 2 * sizeof(float));
  VertexAttribute(4, 3, kImpostorVertexFloats * sizeof(float), 6 * sizeof(float));
  VertexAttribute(5, 4, kImpostorVertexFloats * sizeof(float), 9 * sizeof(float));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.Name());

  glGenVertexArrays(1, &billboardArray_);
  glBindVertexArray(billboardArray_);
  // Only the corners are set up here; DrawBillboards points the per-instance attributes at its
  // data for each batch.
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

QuadPass::~QuadPass() {
  glDeleteVertexArrays(1, &shadowArray_);
  glDeleteVertexArrays(1, &billboardArray_);
  glDeleteVertexArrays(1, &impostorArray_);
  glDeleteBuffers(1, &cornerBuffer_);
}

// The list only grows, and a smaller request uses its front part. Two quads give 0 1 2 2 1 3 and 4
// 5 6 6 5 7. Callers bind their vertex array first, because the index buffer binding belongs to
// whichever array is bound.
void QuadPass::CoverQuads(size_t quads) {
  if (quadIndexCount_ >= quads * 6) return;
  // A quad's two triangles in the order a strip of its four corners gives, so they rasterise alike.
  quadIndexCount_ = quads * 6;
  std::vector<GLuint> indices;
  indices.reserve(quadIndexCount_);
  for (GLuint first = 0; indices.size() < quadIndexCount_; first += 4) {
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  }
  quadIndices_.Upload(indices.data(), indices.size() * sizeof(GLuint));
}

int QuadPass::DrawImpostors(const std::vector<ImpostorQuad>& quads, const std::vector<ImpostorDraw>& draws,
                            const Mat4& clipFromWorld, const Vec3& eye, const GpuTextureCache& textures) {
  if (quads.empty()) return 0;
  // One plain upload of every corner, then one draw per atlas: the software
  // rasteriser pays for each instance of an instanced draw.
  scratch_.clear();
  for (const ImpostorQuad& quad : quads) {
    for (size_t corner = 0; corner < 4; ++corner) {
      scratch_.insert(scratch_.end(), {kCorners[2 * corner], kCorners[2 * corner + 1], quad.base.x, quad.base.y,
                                       quad.base.z, quad.halfWidth, quad.rise.x, quad.rise.y, quad.rise.z, quad.uv.x,
                                       quad.uv.y, quad.uv.z, quad.uv.w});
    }
  }
  glBindVertexArray(impostorArray_);
  CoverQuads(quads.size());
  impostorVertices_.Upload(scratch_.data(), scratch_.size() * sizeof(float));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  impostorProgram_.Use();
  impostorProgram_.Set("uClipFromWorld", clipFromWorld);
  impostorProgram_.Set("uEye", eye);
  impostorProgram_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const ImpostorDraw& draw : draws) {
    glBindTexture(GL_TEXTURE_2D, textures.Get(draw.atlas));
    // first and count are in quads, the offset in bytes: first 10 and count 3 draw 18 indices from
    // byte 10 * 6 * 4 = 240. The quads of one draw must therefore lie next to each other.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(draw.first * 6 * sizeof(GLuint)));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

int QuadPass::DrawShadows(const std::vector<SceneBatcher::Shadow>& shadows, const Mat4& clipFromWorld) {
  if (shadows.empty()) return 0;
  // One plain draw of every disc: the software rasteriser pays for each
  // instance of an instanced draw, and a disc is only two triangles.
  scratch_.clear();
  for (const auto& shadow : shadows) {
    for (size_t corner = 0; corner < 4; ++corner) {
      // Each corner repeats the disc's centre, radius and opacity, since without instancing every
      // vertex must carry them itself.
      scratch_.insert(scratch_.end(),
                      {kCorners[2 * corner], kCorners[2 * corner + 1], shadow.centreAndRadius.x,
                       shadow.centreAndRadius.y, shadow.centreAndRadius.z, shadow.centreAndRadius.w, shadow.opacity});
    }
  }
  glBindVertexArray(shadowArray_);
  CoverQuads(shadows.size());
  BlendOverScene(false);
  shadowProgram_.Use();
  shadowProgram_.Set("uClipFromWorld", clipFromWorld);
  shadowVertices_.Upload(scratch_.data(), scratch_.size() * sizeof(float));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadows.size() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  return 1;
}

// Blending depends on order, so this sorts twice: billboards within each batch, then the batches
// by the distance of their mean position. A batch is drawn as a unit, so its billboards are never
// interleaved with another's.
int QuadPass::DrawBillboards(std::vector<BillboardBatch>& batches, const Mat4& clipFromWorld, const Vec3& eye,
                             const Vec3& right, const Vec3& up, const GpuTextureCache& textures) {
  const auto farToNear = [&eye](const Billboard& a, const Billboard& b) {
    // Squared distances sort the same as distances and save the square root.
    return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
  };
  std::vector<std::pair<float, BillboardBatch*>> order;
  for (BillboardBatch& batch : batches) {
    // Skipping empty batches also keeps the division by the batch size below from dividing by
    // zero.
    if (batch.billboards.empty()) continue;
    std::stable_sort(batch.billboards.begin(), batch.billboards.end(), farToNear);
    Vec3 centre{0, 0, 0};
    for (const Billboard& billboard : batch.billboards) centre += billboard.position;
    centre /= static_cast<float>(batch.billboards.size());
    order.emplace_back(glm::dot(centre - eye, centre - eye), &batch);
  }
  if (order.empty()) return 0;
  // The sort is stable, so batches at equal distance keep the order they came in.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  billboardProgram_.Use();
  billboardProgram_.Set("uClipFromWorld", clipFromWorld);
  billboardProgram_.Set("uCameraRight", right);
  billboardProgram_.Set("uCameraUp", up);
  billboardProgram_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(billboardArray_);
  int calls = 0;
  for (const auto& [distance, batch] : order) {
    scratch_.clear();
    for (const Billboard& b : batch->billboards) {
      scratch_.insert(scratch_.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g,
                                       b.color.b, b.color.a, b.rotation});
    }
    // Set for each batch, because additive and normal batches can alternate in the sorted order.
    BlendOverScene(batch->additive);
    billboardProgram_.Set("uTextured", batch->texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch->texture.get()));
    instances_.Upload(scratch_.data(), scratch_.size() * sizeof(float));
    // These pointers take the buffer bound to GL_ARRAY_BUFFER, so they come after the upload and
    // rely on it leaving instances_ bound. An instance is 9 floats: position and size, color,
    // rotation.
    InstanceAttribute(3, 4, 9 * sizeof(float), 0);
    InstanceAttribute(4, 4, 9 * sizeof(float), 4 * sizeof(float));
    InstanceAttribute(5, 1, 9 * sizeof(float), 8 * sizeof(float));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch->billboards.size()));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
