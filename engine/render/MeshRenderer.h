#pragma once
#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/ComponentList.h"
#include "engine/render/DrawRecords.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SharedAsset.h"

namespace engine {

/// Draws the mesh of the MeshFilter on its object with a material. Renderers
/// with the same mesh and material are drawn together in one instanced call.
class MeshRenderer : public Component {
 public:
  /// The material as shared with other renderers; never null (a default white
  /// lit material stands in when none is authored).
  Material* SharedMaterial() const;
  void SetSharedMaterial(SharedAsset<Material> material);
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(SharedAsset<Material>(std::move(material)));
  }
  /// This renderer's own material, to edit: the first call copies the shared
  /// one, so a colour or texture offset set on it shows on this renderer only.
  Material* GetMaterial();
  const std::shared_ptr<Material>& ShareMaterial() const;

  /// The filter on the same object, or null.
  MeshFilter* Filter() const;

  void Fields(FieldVisitor& f) override { f("material", material_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  friend class SceneBatcher;
  friend class MeshFilter;
  friend class LodGroup;
  /// Tells the drawing pass of a new mesh or material.
  void UpdateRecord();
  SharedAsset<Material> material_;
  bool ownsMaterial_ = false;
  mutable Ref<MeshFilter> filter_;
  ListSlot slot_;
  ListSlot unclaimedSlot_;
  int claims_ = 0;     // enabled levels of detail that list this renderer
  DrawHandle record_;  // while enabled
};

}  // namespace engine
