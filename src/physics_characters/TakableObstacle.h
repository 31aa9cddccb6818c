#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// Something a character can pick up: welded to a grab point while held, and
/// locked for a short while after it is released.
class TakableObstacle : public engine::Behaviour {
 public:
  /// Welded to the grab point.
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool _canTake = true;
  std::vector<engine::Ref<engine::Transform>> _takePoints;
  bool _shouldUseCustomTakePoint = false;
  /// Seconds after a release before it can be grabbed again.
  float _delayToDeactivate = 1;
  /// Held, or released less than the delay ago.
  bool _isTaking = false;
  engine::Ref<engine::Transform> _defaultParent;

  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  bool CanTake() const { return _canTake && !_isTaking; }

  virtual void Activate() { _isTaking = true; }
  /// Takable again after the delay; a release is never cancelled.
  virtual void Deactivate();
  /// Jumps to the point's position and turns its forward axis to the point's.
  void ApplyNewTakePoint(engine::Transform& point);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override { _defaultParent = GetTransform().Parent(); }
};
