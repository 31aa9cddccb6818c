/*
 * Turns a drag on the screen into the two axes that the crowd reads: a heading angle and a go
 * flag. The start event records the pointer, Update then steers from the movement since that
 * reference point, and the end event zeroes both axes. SteerAlong feeds the same Steer step from
 * another source and sets _steered, which keeps Update off the pointer until the next drag event.
 */
#include "crowd/MobileInputHandler.h"

#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

THRONG_COMPONENT(MobileInputHandler, MobileInputHandler);

engine::Vec3 MobileInputHandler::ZoneScale() const {
  return {CorrectionCoefficient * _distanceToRecruit, 1, CorrectionCoefficient * _distanceToRecruit};
}

void MobileInputHandler::OnEnable() {
  // Scaling by screen width keeps the threshold alike across resolutions: at the default 0.2, a
  // screen 1000 pixels wide gives 200 pixels.
  _minMagnitude = _minMagnitudeCoefficient * static_cast<float>(engine::Screen::Width());
  if (!IsAutoControl()) return;
  _currentDirection = {0, 0};
  EventsManager::Instance().Subscribe(EventKeys::GameDraggingEnd, this, false);
  EventsManager::Instance().Subscribe(EventKeys::GameDraggingStart, this, false);
}

void MobileInputHandler::OnDisable() {
  if (!IsAutoControl()) return;
  EventsManager::Instance().Unsubscribe(EventKeys::GameDraggingEnd, this);
  EventsManager::Instance().Unsubscribe(EventKeys::GameDraggingStart, this);
}

void MobileInputHandler::OnEvent(const std::string& eventKey, const EventParameters&) {
  if (eventKey == EventKeys::GameDraggingEnd) {
    _isDragging = false;
    _steered = false;
    _currentDirection = {0, 0};
    OnDraggingEnd.Invoke();
  } else if (eventKey == EventKeys::GameDraggingStart) {
    checkMove = true;
    _isDragging = true;
    _steered = false;
    _previousMousePosition = engine::Input::MousePosition();
    OnDraggingStart.Invoke();
  }
}

void MobileInputHandler::Update() {
  GetTransform().SetLocalScale(ZoneScale());
  if (_isDragging && IsAutoControl() && !_steered) DragStep();
}

void MobileInputHandler::SteerAlong(const engine::Vec2& screenDirection) {
  if (!_isDragging || !IsAutoControl() || !IsActiveAndEnabled()) return;
  _steered = true;
  const engine::Vec3 delta{screenDirection.x, screenDirection.y, 0};
  // A zero vector has no direction, so the last heading stays in place.
  if (engine::Magnitude(delta) > 0) Steer(delta);
}

void MobileInputHandler::DragStep() {
  const engine::Vec3 pointer = engine::Input::MousePosition();
  const engine::Vec3 delta = pointer - _previousMousePosition;
  if (!(engine::Magnitude(delta) > 0)) return;
  Steer(delta);
  // The reference point moves only after the pointer is further from it than the threshold.
  // Shorter movements are therefore measured from the same point and add up to one steady
  // direction.
  if (engine::Magnitude(delta) > _minMagnitude) _previousMousePosition = pointer;
}

void MobileInputHandler::Steer(const engine::Vec3& delta) {
  const engine::Vec3 forward = _controlPoint ? engine::Normalized(_controlPoint->Forward()) : engine::kForward;
  // The ground plane laid onto the screen: world x to screen x, world z to screen y.
  const float angle = engine::SignedAngle({delta.x, delta.y, 0}, {forward.x, forward.z, 0}, {0, 0, 1});
  const engine::Camera* camera = engine::Camera::Main();
  const float cameraYaw = camera ? camera->GetTransform().EulerAngles().y : 0.0f;
  // The drag is relative to the view, so the camera's yaw is added: an angle of 30 under a camera
  // turned by 90 gives 120.
  _currentDirection.x = angle + cameraYaw;
  _currentDirection.y = checkMove ? 1.0f : 0.0f;
}
