/*
 * Works out which pixels a canvas covers and how many of them one canvas unit takes, and joins
 * both into the root frame its rectangles are laid out in. These answers are computed afresh on
 * each call from the current screen, camera and fields. Enabling takes a new order number before
 * registering with the UI system, and disabling gives the registration back through the same slot.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

THRONG_COMPONENT(Canvas, Canvas);

const Camera* Canvas::DrawingCamera() const {
  if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
  const Camera* camera = worldCamera_.Get();
  return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

UiRect Canvas::PixelRect() const {
  if (const Camera* camera = DrawingCamera()) {
    const Vec4 rect = camera->PixelRect();
    return {rect.x, rect.y, rect.z, rect.w};
  }
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  const UiRect pixels = PixelRect();
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || pixels.width <= 0 || pixels.height <= 0) {
    return 1.0f;
  }
  // Blend in log space, so a screen twice as wide and half as tall scales by 1.
  const float logWidth = std::log2(pixels.width / referenceResolution_.x);
  const float logHeight = std::log2(pixels.height / referenceResolution_.y);
  // At match 0.5, a 540 x 1920 screen against a 1080 x 1920 reference has logs -1 and 0, which
  // blend to -0.5: a scale of about 0.71.
  return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight_));
}

UiSpace Canvas::RootSpace() const {
  const UiRect pixels = PixelRect();
  const float scale = ScaleFactor();
  // The origin stays in pixels while the rectangle is in canvas units, hence the division.
  return {{pixels.x, pixels.y}, {scale, scale}, {0, 0, pixels.width / scale, pixels.height / scale}};
}

void Canvas::OnEnable() {
  UiSystem& ui = GetGameObject().GetWorld().GetSystem<UiSystem>();
  enableOrder_ = ui.NextEnableOrder();
  ui.AddCanvas(*this, slot_);
}

void Canvas::OnDisable() { GetGameObject().GetWorld().GetSystem<UiSystem>().RemoveCanvas(slot_); }

// Even disabled, it made the canvases below it part of its tree.
void Canvas::OnDestroy() { GetGameObject().GetWorld().GetSystem<UiSystem>().CanvasesChanged(); }

}  // namespace engine
