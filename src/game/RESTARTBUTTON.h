#pragma once
#include "engine/object/Behaviour.h"

/// On a button: a click reloads the game scene, without reports and at the same level.
class RESTARTBUTTON : public engine::Behaviour {
 protected:
  void Start() override;

 private:
  void Restart();
};
