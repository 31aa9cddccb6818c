#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

class CrowdMoveController;
class Player;

/// A walkway volume. It changes nothing yet: its values are authored for a
/// speed change of the crowd that the level design has not settled on.
class Travalator : public engine::Behaviour {
 public:
  float multiplayerSpeed = 0;
  engine::Ref<CrowdMoveController> _crowdMoveController;
  engine::Ref<Player> _player;
  float startPlayerSpeed = 0;
  float startCrowdSpeed = 0;

  void Fields(engine::FieldVisitor& f) override;
};
