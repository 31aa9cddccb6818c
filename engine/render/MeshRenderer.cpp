#include "engine/render/MeshRenderer.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(MeshRenderer, MeshRenderer);

namespace {
/// Drawn where no material is set. It is shared and so can be changed, and it
/// belongs to the world, so a change made in one world never shows in the next.
struct DefaultMaterial {
  std::shared_ptr<Material> material = [] {
    auto white = std::make_shared<Material>();
    white->SetName("Default");
    return white;
  }();
};
}  // namespace

Material* MeshRenderer::SharedMaterial() const { return ShareMaterial().get(); }

const std::shared_ptr<Material>& MeshRenderer::ShareMaterial() const {
  return material_ ? material_.Share() : GetGameObject().GetWorld().Service<DefaultMaterial>().material;
}

void MeshRenderer::SetSharedMaterial(SharedAsset<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
  UpdateRecord();
}

Material* MeshRenderer::GetMaterial() {
  if (!ownsMaterial_) {
    material_ = SharedAsset<Material>(std::make_shared<Material>(*SharedMaterial()));
    ownsMaterial_ = true;
    UpdateRecord();
  }
  return material_.Get();
}

MeshFilter* MeshRenderer::Filter() const {
  MeshFilter* filter = filter_.Get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    filter_ = filter;
  }
  return filter;
}

void MeshRenderer::UpdateRecord() { GetGameObject().GetWorld().GetSystem<RenderSystem>().UpdateRecord(*this); }

void MeshRenderer::OnEnable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().AddRenderer(*this); }
void MeshRenderer::OnDisable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveRenderer(*this); }

}  // namespace engine
