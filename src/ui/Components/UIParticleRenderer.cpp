#include "ui/Components/UIParticleRenderer.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"

THRONG_COMPONENT(Tallow::UI::Components::UIParticleRenderer, UIParticleRenderer);

namespace Tallow::UI::Components {

namespace {

engine::Color Times(const engine::Color& a, const engine::Color& b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

}  // namespace

void UIParticleRenderer::Populate(const engine::UiSpace&, float alpha, engine::ScreenGeometry& out) {
  const engine::ParticleSystem* source = system ? system.Get() : GetComponent<engine::ParticleSystem>();
  if (!source || !source->IsActiveAndEnabled()) return;
  billboards_.clear();
  source->AppendBillboards(billboards_);
  // Billboard sizes are in the system's local units; the object's scale turns them into pixels.
  const float pixelsPerUnit = std::fabs(source->GetTransform().LossyScale().x);
  const engine::UiRect uv{0, 0, 1, 1};
  for (const engine::Billboard& coin : billboards_) {
    const float size = coin.size * pixelsPerUnit;
    if (size <= 0) continue;
    // Each coin is its own frame in pixels, so its corners round into a disc.
    engine::UiSpace disc{{coin.position.x, coin.position.y}, {1, 1}, {-size * 0.5f, -size * 0.5f, size, size}};
    AddQuad(out, disc, disc.rect, uv, Times(rimColor, coin.color, alpha), size * 0.5f, nullptr);
    const float inner = size * (1 - rimWidth);
    disc.rect = {-inner * 0.5f, -inner * 0.5f, inner, inner};
    AddQuad(out, disc, disc.rect, uv, Times(DrawColor(1), coin.color, alpha), inner * 0.5f, nullptr);
  }
}

}  // namespace Tallow::UI::Components
