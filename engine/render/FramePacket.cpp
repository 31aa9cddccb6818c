/*
 * Packs mesh data for upload and recycles a packet's storage from frame to frame.
 */
#include "engine/render/FramePacket.h"

namespace engine {

MeshUpload MeshUpload::Of(const Mesh& mesh) {
  MeshUpload upload{mesh.Id(), {}, mesh.Triangles()};
  const auto& vertices = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& uv = mesh.UV();
  // Eight floats a vertex, so 4 vertices give 32. Missing normals point up and missing texture
  // coordinates are 0, 0; a list that is present needs an entry for every vertex.
  upload.vertices.reserve(vertices.size() * 8);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 n = normals.empty() ? kUp : normals[i];
    const Vec2 t = uv.empty() ? Vec2{0, 0} : uv[i];
    upload.vertices.insert(upload.vertices.end(),
                           {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y});
  }
  return upload;
}

void FramePacket::Clear() {
  for (size_t i = 0; i < cameraCount_; ++i) {
    CameraPacket& camera = cameras_[i];
    camera.models.clear();
    camera.opaque.clear();
    camera.transparent.clear();
    camera.shadows.clear();
    camera.impostors.clear();
    camera.impostorDraws.clear();
    camera.billboards.clear();
    camera.screen.Clear();
  }
  // The camera packets keep their vectors' storage and their old plain fields, which AddCamera's
  // caller must overwrite.
  cameraCount_ = 0;
  overlay.Clear();
  meshUploads.clear();
  textureUploads.clear();
  meshEvictions.clear();
  textureEvictions.clear();
  culled = 0;
  farGroups = 0;
  impostors = 0;
}

// The reference lasts until the next call, which may move the array.
CameraPacket& FramePacket::AddCamera() {
  if (cameraCount_ == cameras_.size()) cameras_.emplace_back();
  return cameras_[cameraCount_++];
}

}  // namespace engine
