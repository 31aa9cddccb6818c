#pragma once
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"

class Player;

/// The recruiting trigger on the crowd anchor: free characters it touches join
/// the player team; touching a collider tagged "Finish" ends the level at once.
class CrowdTrigger : public engine::Behaviour {
 public:
  engine::Ref<Player> newPlayer;
  engine::Event<Player*> OnAddedPlayer;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
