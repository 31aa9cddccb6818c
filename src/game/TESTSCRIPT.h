#pragma once
#include "engine/object/Behaviour.h"

/// A layout test: a cube in front and a 3 x 3 grid of cubes, each position logged.
class TESTSCRIPT : public engine::Behaviour {
 protected:
  void Start() override;
};
