/*
 * Passes the raw keyboard axes through on request and, in Update, calls Jump, Fire or
 * ThrowObstacle on the frame when Space, E or Q goes down.
 */
#include "crowd/PcInputHandler.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Input.h"

THRONG_COMPONENT(PcInputHandler, PcInputHandler);

float PcInputHandler::HorizontalAxis() { return engine::Input::GetAxisRaw("Horizontal"); }
float PcInputHandler::VerticalAxis() { return engine::Input::GetAxisRaw("Vertical"); }

void PcInputHandler::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Jump();
  if (engine::Input::GetKeyDown(engine::KeyCode::E)) Fire();
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) ThrowObstacle();
}
