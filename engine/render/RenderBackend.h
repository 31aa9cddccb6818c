#pragma once

namespace engine {

class RenderSystem;

/// Draws what the render system holds, once per frame. Without a back end the
/// world runs headless and nothing is drawn.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(RenderSystem& scene) = 0;
};

}  // namespace engine
