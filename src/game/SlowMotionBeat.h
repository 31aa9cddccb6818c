#pragma once
#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"

/// As the last enemy of the arena falls the level runs slowly for a moment:
/// the time scale drops to kScale for kSeconds of unscaled time, then comes
/// back, unless a pause or a result changed it meanwhile.
class SlowMotionBeat : public engine::Behaviour {
 public:
  static constexpr float kScale = 0.3f;
  static constexpr float kSeconds = 0.3f;

 protected:
  void OnEnable() override;

 private:
  void Begin();
  engine::Routine Beat();
};
