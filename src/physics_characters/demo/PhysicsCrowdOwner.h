#pragma once
#include <vector>

#include "crowd/PcInputHandler.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "physics_characters/CustomCharacter.h"
#include "physics_characters/EffectSpawner.h"
#include "physics_characters/TakableObstacle.h"

/// Owner of a scene's physics characters. It brings each one up when the
/// scene starts and shuts down those still running when it goes; a character
/// that finishes has shut itself down. Before bringing a character up it fills
/// the references its data leaves out, as each part's validation does. It wires each character's weapon
/// controller to its collision controller, makes a character that picks
/// something up throw it after a while (or at once on the keyboard's throw),
/// tosses what was thrown and marks the throw with an effect.
class PhysicsCrowdOwner : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CustomCharacter>> _characters;
  /// Seconds a character carries an obstacle before it throws it.
  float _holdSeconds = 1.5f;
  /// Impulse given to a thrown obstacle, in the thrower's own axes.
  engine::Vec3 _throwImpulse{0, 3, 4};
  engine::Ref<EffectSpawner> _throwEffect;
  engine::Ref<PcInputHandler> _keyboard;
  /// Obstacles thrown so far.
  int _throws = 0;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// Before the crowd's own set-up, so that joining a crowd overrides a character's start team.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Validate(CustomCharacter& character);
  void BringUp(CustomCharacter& character);
  void StopListening(const CharacterBase& character);
  void ShutDown(CustomCharacter& character);
  void ThrowAfterHold(CustomCharacter& character);
  void Toss(CustomCharacter& thrower, TakableObstacle& obstacle);
  void CharacterOnOnCharacterFinished(CharacterBase* character);
  void KeyboardOnOnThrowObstacleEvent();

  /// This owner's handlers on one running character.
  struct Listening {
    engine::ObjectId character;
    engine::Subscription finished;
    engine::Subscription took;
    engine::Subscription threw;
  };
  std::vector<Listening> _listening;
  engine::Subscription _keyboardSubscription;
};
