/*
 * Decides on waking how a canvas is drawn, by whether the camera manager has a camera for the
 * chosen role.
 */
#include "game/UICanvasCameraSetter.h"

#include "engine/object/ComponentRegistry.h"
#include "game/CameraItem.h"
#include "game/CameraManager.h"

THRONG_COMPONENT(Tallow::Tools::UICanvasCameraSetter, UICanvasCameraSetter);

namespace Tallow::Tools {

void UICanvasCameraSetter::Awake() {
  if (!_canvas) return;
  // Asked just once, in Awake: a camera registered later does not change this canvas.
  CameraItem* item = CameraManager::Instance()->GetCamera(_cameraType);
  if (item) {
    _canvas->SetWorldCamera(item->Camera());
    _canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  } else {
    _canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  }
}

}  // namespace Tallow::Tools
