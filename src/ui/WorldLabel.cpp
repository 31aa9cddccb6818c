/*
 * Projects a world point through the main camera, then sets the label's alpha, canvas position and
 * optional font size from the result.
 */
#include "ui/WorldLabel.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

THRONG_COMPONENT(WorldLabel, WorldLabel);

void WorldLabel::Place() {
  engine::Text* label = text.Get();
  const engine::Camera* camera = engine::Camera::Main();
  engine::RectTransform* rect = label ? label->GetRectTransform() : nullptr;
  const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  // A canvas implies a label and a rectangle, so neither is checked again below.
  if (!camera || !canvas) return;
  const engine::Vec3 point = (anchor ? anchor->Position() : engine::Vec3{0, 0, 0}) + offset;
  const engine::Vec3 screen = camera->WorldToScreenPoint(point);
  const bool inFront = screen.z > camera->NearClipPlane();
  engine::Color tint = label->Tint();
  // Replaces any alpha set elsewhere, while the colour is kept.
  tint.a = inFront ? 1.0f : 0.0f;
  label->SetTint(tint);
  if (!inFront) return;
  const float scale = canvas->ScaleFactor();
  const engine::UiRect area = canvas->PixelRect();
  // Pixels become canvas units: x 500 with area.x 100 and scale 2 gives 200.
  rect->SetAnchoredPosition({(screen.x - area.x) / scale, (screen.y - area.y) / scale});
  if (worldHeight > 0) {
    // Screen heights of 300 and 360 at scale 2 give font size 30.
    const engine::Vec3 top = camera->WorldToScreenPoint(point + engine::kUp * worldHeight);
    label->SetFontSize(std::abs(top.y - screen.y) / scale);
  }
}
