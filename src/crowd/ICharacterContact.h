#pragma once

class PlayerCollider;

/// The order in which the contact router tells a character what it touched
/// when one object carries several touchable components; gates come last.
enum class ContactRank { Enemy, Weapon, Trap, Key, PowerUp, Bullet, Gate };

/// Something a crowd character can touch. Each touchable component raises the
/// callback of the character's contact router that fits it, so the router
/// needs no list of what it may meet.
class ICharacterContact {
 public:
  virtual ~ICharacterContact() = default;

  /// Where this component's callback comes among those of one object.
  virtual ContactRank Rank() const = 0;
  /// A character's trigger started touching this component's object.
  virtual void CharacterEntered(PlayerCollider& collider) = 0;
  /// A character's trigger stopped touching this component's object.
  virtual void CharacterLeft(PlayerCollider&) {}
};
