#pragma once
#include "engine/ui/Graphic.h"

namespace Tallow::Extensions {

/// Alpha of a UI graphic.
class MaskableGraphicExtenstions {
 public:
  /// Sets the alpha of the graphic's colour to `fade`, keeping red, green and
  /// blue; does nothing without a graphic.
  static void SetFade(engine::Graphic* graphic, float fade);
};

}  // namespace Tallow::Extensions
