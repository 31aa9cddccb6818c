#pragma once
// One frame to draw, as values: what the cameras see, their lights, shadows,
// billboards and screen layers, and the mesh and texture data the drawing side
// does not hold yet. It names meshes and textures by id only, so nothing the
// game changes or frees afterwards reaches the frame while it is drawn.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Billboard.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/render/Texture.h"

namespace engine {

/// A material's values as they were when the frame was collected.
struct DrawMaterial {
  Color color;
  Vec4 textureTransform;  // scale x, y, offset x, y
  uint64_t texture = 0;   // 0: none
  bool lit = true;
  bool doubleSided = false;
};

/// Instances of one mesh drawn with one material.
struct MeshDraw {
  uint64_t mesh;
  DrawMaterial material;
  size_t firstInstance;
  size_t instanceCount;
};

/// Stand-ins that show one atlas.
struct ImpostorDraw {
  uint64_t atlas;
  size_t first;  // into the camera's impostors
  size_t count;
};

struct SceneLighting {
  Vec3 toLight;
  Vec3 color;
  Vec3 sky;
  Vec3 ground;
};

/// What one camera draws, in the order it is drawn.
struct CameraPacket {
  int x = 0, y = 0, width = 0, height = 0;  // pixel rectangle
  bool clearColor = false;
  bool clearDepth = false;
  Color background;
  Mat4 clipFromWorld{1};
  SceneLighting lighting{};
  std::vector<Mat4> models;           // opaque instances, then one per transparent draw
  std::vector<MeshDraw> opaque;       // into models
  std::vector<MeshDraw> transparent;  // far to near, into models
  std::vector<SceneBatcher::Shadow> shadows;
  std::vector<ImpostorQuad> impostors;      // atlas by atlas
  std::vector<ImpostorDraw> impostorDraws;  // into impostors
  std::vector<BillboardBatch> billboards;   // textures only named: read by id
  Vec3 eye, right, up;
  ScreenGeometry screen;  // the screen layers that draw with this camera
};

/// Mesh data in the drawing side's layout: position, normal, texture coordinate per vertex.
struct MeshUpload {
  uint64_t id;
  std::vector<float> vertices;
  std::vector<int> indices;

  /// A copy of a drawable mesh's data (see Mesh::Problem).
  static MeshUpload Of(const Mesh& mesh);
};

struct TextureUpload {
  uint64_t id;
  int width;
  int height;
  Texture::Format format;
  Texture::Wrap wrap;
  bool mipmaps;
  std::vector<uint8_t> pixels;
};

class FramePacket {
 public:
  unsigned framebuffer = 0;  // 0: the window
  int width = 1;
  int height = 1;
  bool noCamera = false;   // the scene has none: the target is cleared to a plain colour
  ScreenGeometry overlay;  // the screen layers over every camera
  std::vector<MeshUpload> meshUploads;
  std::vector<TextureUpload> textureUploads;
  std::vector<uint64_t> meshEvictions;  // ids the drawing side may free
  std::vector<uint64_t> textureEvictions;
  int culled = 0;
  int farGroups = 0;
  int impostors = 0;

  /// Empties it for the next frame, keeping the storage.
  void Clear();
  /// A camera after those added so far (they are drawn in that order).
  CameraPacket& AddCamera();
  std::span<const CameraPacket> Cameras() const { return {cameras_.data(), cameraCount_}; }
  std::span<CameraPacket> Cameras() { return {cameras_.data(), cameraCount_}; }

 private:
  std::vector<CameraPacket> cameras_;  // the first cameraCount_ are this frame's
  size_t cameraCount_ = 0;
};

}  // namespace engine
