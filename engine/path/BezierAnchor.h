#pragma once
#include "engine/math/Math.h"
#include "engine/object/Fields.h"

namespace engine {

/// One anchor of a bezier path with its two handles, as offsets from the anchor.
/// Handles are used only when the path does not place them itself.
struct BezierAnchor {
  Vec3 position{0, 0, 0};
  Vec3 handleIn{0, 0, 0};
  Vec3 handleOut{0, 0, 0};

  void Fields(FieldVisitor& f) {
    f("position", position);
    f("handleIn", handleIn);
    f("handleOut", handleOut);
  }
};

}  // namespace engine
