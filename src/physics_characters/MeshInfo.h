#pragma once
#include "engine/math/Math.h"
#include "engine/object/Fields.h"

/// Look of a character's mesh.
struct MeshInfo {
  engine::Color Color{0, 0, 0, 0};

  void Fields(engine::FieldVisitor& f) { f("Color", Color); }
};
