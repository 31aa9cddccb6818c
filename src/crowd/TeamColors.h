#pragma once
#include <vector>

#include "character/CharacterType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SharedAsset.h"

class Player;

/// Paints a character's body in the team colour while it is a team member and
/// in the free colour otherwise, so the player sees at once who belongs to the crowd.
class TeamColors : public engine::Behaviour {
 public:
  engine::Ref<Player> player;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  engine::SharedAsset<engine::Material> teamMaterial;
  engine::SharedAsset<engine::Material> freeMaterial;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override { Paint(); }
  void LateUpdate() override;

 private:
  void Paint();
  CharacterType shown_ = CharacterType::none;
  bool painted_ = false;
};
