/*
 * Turns a GameSound into a clip name and hands it to the current world's audio system. Play passes
 * a position along and PlayFlat does not; both share the same name table and the same lookup of
 * the audio system.
 */
#include "game/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/object/World.h"

namespace {
engine::AudioSystem* Audio() {
  // Looked up on each call, so no pointer outlives its world; without a world the null result
  // makes both play methods do nothing.
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->GetSystem<engine::AudioSystem>() : nullptr;
}
}  // namespace

const char* GameSounds::ClipName(GameSound sound) {
  // There is no default label, so a compiler that checks enum switches can warn when a new sound
  // has no clip name.
  switch (sound) {
    case GameSound::ButtonTap:
      return "tap";
    case GameSound::PushButton:
      return "push_button";
    case GameSound::JoinTeam:
      return "join";
    case GameSound::MemberDeath:
      return "death";
    case GameSound::EnemyDeath:
      return "enemy_death";
    case GameSound::PickUp:
      return "pick_up";
    case GameSound::Coin:
      return "coin";
    case GameSound::Weapon:
      return "weapon";
    case GameSound::Key:
      return "key";
    case GameSound::DoorOpen:
      return "door";
    case GameSound::BankDoor:
      return "bank_door";
    case GameSound::ResultButtons:
      return "buttons_appear";
    case GameSound::TrapHit:
      return "trap_hit";
    case GameSound::Voltage:
      return "voltage";
    case GameSound::MineExplosion:
      return "mine";
    case GameSound::CannonShot:
      return "cannon";
    case GameSound::Punch:
      return "punch";
    case GameSound::Win:
      return "win";
    case GameSound::Failure:
      return "fail";
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here.
  return "";
}

void GameSounds::Play(GameSound sound, const engine::Vec3& position) {
  if (engine::AudioSystem* audio = Audio()) audio->PlayAt(ClipName(sound), position);
}

void GameSounds::PlayFlat(GameSound sound) {
  if (engine::AudioSystem* audio = Audio()) audio->PlayFlat(ClipName(sound));
}
