#pragma once
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/SharedAsset.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  /// The mesh as shared with other filters (null when none is set).
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(SharedAsset<Mesh> mesh);
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(SharedAsset<Mesh>(std::move(mesh))); }
  /// This filter's own mesh, to edit: the first call copies the shared mesh (or
  /// starts an empty one), so edits never reach other filters.
  Mesh* GetMesh();
  const std::shared_ptr<Mesh>& ShareMesh() const { return mesh_.Share(); }

  void Fields(FieldVisitor& f) override { f("mesh", mesh_); }

 protected:
  void Awake() override { TellRenderer(); }
  void OnDestroy() override;

 private:
  /// The renderer on this object draws from its own record of the mesh.
  void TellRenderer();

  SharedAsset<Mesh> mesh_;
  bool ownsMesh_ = false;
};

}  // namespace engine
