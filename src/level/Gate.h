#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "crowd/ICharacterContact.h"
#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Text.h"
#include "level/GateKind.h"

class Crew;
class Player;

/// A panel the crowd runs through that changes its size: `+N` and `×N` make
/// new members at the gate, `−N` and `÷N` take members from the back. It works
/// once; a gate with a partner (the other of a pair side by side) spends the
/// partner too, so the crowd gets one of the two.
class Gate : public engine::Behaviour, public ICharacterContact {
 public:
  /// The gate that was passed and the change of the team size it is about to make.
  static engine::Event<Gate*, int>& OnPassed() { return engine::WorldEvent<Gate*, int>("Gate::OnPassed"); }

  /// The most members gates grow a crowd to.
  static constexpr int kMostMembers = 1000;

  std::string kind = "add";
  int32_t value = 1;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::MeshRenderer> panel;
  engine::Ref<Gate> partner;
  engine::Prefab leaveEffect;
  /// Members made side by side in a row before the next row starts.
  int32_t columns = 7;
  float spacing = 0.7f;

  bool Spent() const { return spent_; }
  /// The sign and the value, as the panel shows them ("×3").
  std::string Caption() const;

  ContactRank Rank() const override { return ContactRank::Gate; }
  void CharacterEntered(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override {
    f("kind", kind)("value", value)("label", label)("panel", panel)("partner", partner);
    f("leaveEffect", leaveEffect)("columns", columns)("spacing", spacing);
  }

 protected:
  /// The caption and the colour once the fields are final (a gate placed by code sets them first).
  void Start() override;

 private:
  void Pass(Crew& crew);
  void Spend();
  engine::Routine MakeMembers(int count);
  void TakeFromBack(Crew& crew, int count);

  bool spent_ = false;
};
