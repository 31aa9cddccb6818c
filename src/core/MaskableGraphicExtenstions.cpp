/*
 * Replaces a graphic's alpha by reading its whole colour, changing one channel and setting it
 * back.
 */
#include "core/MaskableGraphicExtenstions.h"

namespace Tallow::Extensions {

void MaskableGraphicExtenstions::SetFade(engine::Graphic* graphic, float fade) {
  if (!graphic) return;
  engine::Color color = graphic->GetColor();
  color.a = fade;
  graphic->SetColor(color);
}

}  // namespace Tallow::Extensions
