#pragma once
#include "engine/object/Behaviour.h"
#include "engine/render/Camera.h"
#include "game/ECameraType.h"

namespace Tallow::Tools {

/// A camera registered by its role when it is created.
class CameraItem : public engine::Behaviour {
 public:
  engine::Camera* Camera() const { return _camera.Get(); }
  ECameraType CameraType() const { return _cameraType; }

  void Fields(engine::FieldVisitor& f) override { f("_camera", _camera)("_cameraType", _cameraType); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Camera> _camera;
  ECameraType _cameraType = ECameraType::NONE;
};

}  // namespace Tallow::Tools
