#pragma once

class PlayerCollider;

/// Something a crowd character can touch. Each touchable component raises the
/// callback of the character's contact router that fits it, so the router
/// needs no list of what it may meet.
class ICharacterContact {
 public:
  virtual ~ICharacterContact() = default;

  /// A character's trigger started touching this component's object.
  virtual void CharacterEntered(PlayerCollider& collider) = 0;
  /// A character's trigger stopped touching this component's object.
  virtual void CharacterLeft(PlayerCollider&) {}
};
