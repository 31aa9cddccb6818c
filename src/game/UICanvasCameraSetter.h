#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "game/ECameraType.h"

namespace Tallow::Tools {

/// Gives a canvas the registered camera of a role, or makes it an overlay.
class UICanvasCameraSetter : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& f) override { f("_canvas", _canvas)("_cameraType", _cameraType); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Canvas> _canvas;
  ECameraType _cameraType = ECameraType::NONE;
};

}  // namespace Tallow::Tools
