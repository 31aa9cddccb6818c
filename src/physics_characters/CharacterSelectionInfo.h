#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Fields.h"

/// How a character joining or leaving a crowd is marked.
struct CharacterSelectionInfo {
  float EffectTime = 0;
  engine::Color Color{0, 0, 0, 0};
  std::string Text;

  void Fields(engine::FieldVisitor& f) { f("EffectTime", EffectTime)("Color", Color)("Text", Text); }
};
