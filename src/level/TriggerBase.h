#pragma once
#include "engine/object/Behaviour.h"

class Player;

/// Base of the physics characters' trigger objects; every hook is empty here.
class TriggerBase : public engine::Behaviour {
 public:
  virtual void AnyTrigger(Player* character) { (void)character; }
  virtual void PlayerTeamTrigger(Player* character) { (void)character; }
  virtual void AliveTrigger(Player* character) { (void)character; }

 protected:
  void Awake() override {}
  void Start() override {}
  void OnDestroy() override {}
};
