#pragma once
#include "core/IEventHandler.h"
#include "crowd/BaseInputBehaviour.h"
#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"

/// The drag input and the hub the crowd shares. A drag on the touch area
/// arrives as the bus keys "GameDraggingStart" / "GameDraggingEnd"; between
/// them the pointer becomes a turn angle (horizontal axis, degrees of heading
/// error) and a go flag (vertical axis).
class MobileInputHandler : public BaseInputBehaviour, public IEventHandler {
 public:
  static constexpr float CorrectionCoefficient = 0.8f;

  engine::Event<> OnDraggingEnd;
  engine::Event<> OnDraggingStart;
  engine::Ref<engine::Transform> _controlPoint;
  float _minMagnitudeCoefficient = 0.2f;
  float _minMagnitude = 0;
  engine::Vec3 _previousMousePosition{0, 0, 0};
  engine::Ref<engine::Transform> arrow;
  engine::Ref<engine::Collider> backWall;
  bool _isDragging = false;
  engine::Vec2 _currentDirection{0, 0};
  float _distanceToRecruit = 0;
  bool checkMove = false;

  float HorizontalAxis() override { return _currentDirection.x; }
  float VerticalAxis() override { return _currentDirection.y; }
  bool IsControlInputActive() override { return _isDragging; }
  virtual bool IsAutoControl() { return true; }
  engine::Vec3 ZoneScale() const;
  /// Keys and sticks: during a drag, steers as a finger moved along
  /// `screenDirection` would (pixels, +y up the screen); the drag then leaves
  /// the pointer alone until it ends. Ignored outside a drag.
  void SteerAlong(const engine::Vec2& screenDirection);

  void OnEvent(const std::string& eventKey, const EventParameters& pars) override;

  void Fields(engine::FieldVisitor& f) override {
    f("_controlPoint", _controlPoint)("_minMagnitudeCoefficient", _minMagnitudeCoefficient)("arrow", arrow);
    f("backWall", backWall)("_distanceToRecruit", _distanceToRecruit)("checkMove", checkMove);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void DragStep();
  /// The axes for a finger movement of `delta` screen pixels.
  void Steer(const engine::Vec3& delta);

  bool _steered = false;
};
