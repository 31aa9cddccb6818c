/*
 * Passes the drawing step to the attached back end, which reads the lists from this system.
 */
#include "engine/render/RenderSystem.h"

namespace engine {

void RenderSystem::Draw() {
  if (backend_) backend_->Render(*this);
}

}  // namespace engine
