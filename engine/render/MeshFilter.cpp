/*
 * Switches a filter between a shared mesh and a private copy made on first request.
 */
#include "engine/render/MeshFilter.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(MeshFilter, MeshFilter);

void MeshFilter::SetSharedMesh(SharedAsset<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // The new mesh may be shared, so the next GetMesh must copy again.
  ownsMesh_ = false;
}

Mesh* MeshFilter::GetMesh() {
  if (!ownsMesh_) {
    mesh_ = SharedAsset<Mesh>(mesh_ ? std::make_shared<Mesh>(*mesh_.Get()) : std::make_shared<Mesh>());
    ownsMesh_ = true;
  }
  return mesh_.Get();
}

}  // namespace engine
