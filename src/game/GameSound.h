#pragma once

/// The moments of play that make a sound.
enum class GameSound {
  ButtonTap,
  PushButton,
  JoinTeam,
  MemberDeath,
  EnemyDeath,
  PickUp,
  Coin,
  Weapon,
  Key,
  DoorOpen,
  BankDoor,
  ResultButtons,
  TrapHit,
  Voltage,
  MineExplosion,
  CannonShot,
  Punch,
  Win,
  Failure,
};
