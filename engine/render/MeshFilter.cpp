/*
 * Gives a renderer its mesh, shared or private, and calls the renderer's UpdateRecord whenever the
 * mesh object is replaced or the filter goes away.
 */
#include "engine/render/MeshFilter.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

THRONG_COMPONENT(MeshFilter, MeshFilter);

void MeshFilter::SetSharedMesh(SharedAsset<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
  TellRenderer();
}

Mesh* MeshFilter::GetMesh() {
  // SetSharedMesh clears this flag, so a later GetMesh copies again and pointers from earlier
  // calls no longer name the filter's mesh.
  if (!ownsMesh_) {
    mesh_ = SharedAsset<Mesh>(mesh_ ? std::make_shared<Mesh>(*mesh_.Get()) : std::make_shared<Mesh>());
    ownsMesh_ = true;
    TellRenderer();
  }
  return mesh_.Get();
}

void MeshFilter::TellRenderer() {
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->UpdateRecord();
}

void MeshFilter::OnDestroy() {
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
    renderer->filter_ = nullptr;  // so it looks for another filter, not this one
    renderer->UpdateRecord();
  }
}

}  // namespace engine
