#pragma once
#include <vector>

#include "engine/object/World.h"
#include "engine/render/ComponentList.h"
#include "engine/render/DrawRecords.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class BillboardSource;
class BlobShadow;
class Camera;
class Light;
class LodGroup;
class MeshRenderer;
class ScreenLayer;

/// What there is to draw: the enabled cameras, renderers, lights, shadows and
/// levels of detail of the world, and the screen layers. At the drawing step it
/// hands itself to the back end, if one is attached; with none (the default,
/// used by tests and headless runs) nothing is drawn.
class RenderSystem final : public System {
 public:
  explicit RenderSystem(World& world) : world_(world) {}
  void Draw() override;

  /// Not owned; null detaches (headless).
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* Backend() const { return backend_; }
  World& GetWorld() const { return world_; }

  const std::vector<Camera*>& Cameras() const { return cameras_.Items(); }
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_.Items(); }
  /// The enabled renderers no enabled level of detail lists: those that always draw.
  const std::vector<MeshRenderer*>& UnclaimedRenderers() const { return unclaimed_.Items(); }
  const std::vector<Light*>& Lights() const { return lights_.Items(); }
  const std::vector<BlobShadow*>& Shadows() const { return shadows_.Items(); }
  const std::vector<LodGroup*>& LodGroups() const { return lodGroups_.Items(); }
  const std::vector<ScreenLayer*>& ScreenLayers() const { return layers_; }
  /// What the drawing pass reads of each enabled renderer.
  DrawRecords& Records() { return records_; }
  const std::vector<BillboardSource*>& BillboardSources() const { return billboardSources_; }

  void AddCamera(Camera& camera, ListSlot& slot) { cameras_.Add(&camera, slot); }
  void RemoveCamera(ListSlot& slot) { cameras_.Remove(slot); }
  void AddRenderer(MeshRenderer& renderer);
  void RemoveRenderer(MeshRenderer& renderer);
  /// A level of detail takes over when the renderer draws, or gives it back.
  void ClaimRenderer(MeshRenderer& renderer);
  void ReleaseRenderer(MeshRenderer& renderer);
  /// Takes a renderer's mesh and material into its record after a change.
  void UpdateRecord(MeshRenderer& renderer);
  void AddLight(Light& light, ListSlot& slot) { lights_.Add(&light, slot); }
  void RemoveLight(ListSlot& slot) { lights_.Remove(slot); }
  void AddShadow(BlobShadow& shadow, ListSlot& slot) { shadows_.Add(&shadow, slot); }
  void RemoveShadow(ListSlot& slot) { shadows_.Remove(slot); }
  void AddLodGroup(LodGroup& group, ListSlot& slot) { lodGroups_.Add(&group, slot); }
  void RemoveLodGroup(ListSlot& slot) { lodGroups_.Remove(slot); }
  /// Layers live as long as the world's systems; they are never removed.
  void AddScreenLayer(ScreenLayer& layer) { layers_.push_back(&layer); }
  /// Sources live as long as the world's systems; they are never removed.
  void AddBillboardSource(BillboardSource& source) { billboardSources_.push_back(&source); }

 private:
  World& world_;
  RenderBackend* backend_ = nullptr;
  ComponentList<Camera> cameras_;
  ComponentList<MeshRenderer> renderers_;
  ComponentList<MeshRenderer> unclaimed_;
  DrawRecords records_;
  ComponentList<Light> lights_;
  ComponentList<BlobShadow> shadows_;
  ComponentList<LodGroup> lodGroups_;
  std::vector<ScreenLayer*> layers_;
  std::vector<BillboardSource*> billboardSources_;
};

}  // namespace engine
