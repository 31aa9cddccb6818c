#pragma once
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

/// Holds a label over a point of the world as the main camera sees it: a
/// gate's number, the count over the crowd, a floating +N. The label's
/// rectangle is anchored at the lower-left corner of a parent that spans the
/// screen; behind the camera the label is not drawn. With a `worldHeight` the
/// text is as tall on the screen as that many metres at the point, so it
/// shrinks with distance like the thing it names.
class WorldLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Transform> anchor;
  /// From the anchor, or the world point itself without one.
  engine::Vec3 offset{0, 0, 0};
  float worldHeight = 0;

  void Fields(engine::FieldVisitor& f) override {
    f("text", text)("anchor", anchor)("offset", offset)("worldHeight", worldHeight);
  }

  /// Places the label now (it also does so late in every frame).
  void Place();

 protected:
  void LateUpdate() override { Place(); }
};
