#pragma once
#include "engine/render/ScreenGeometry.h"

namespace engine {

class Camera;

/// Something drawn flat over the scene in screen pixels (the UI canvases).
/// The renderer asks each layer once per camera, after that camera's scene,
/// and once with no camera after every camera (the overlay).
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void BuildScreen(const Camera* camera, ScreenGeometry& out) = 0;
};

}  // namespace engine
