/*
 * Folds the state a run ends in into one running hash, which GameStateLine prints as text.
 * GameStateDigest looks the objects up in the world and feeds them to a local Fnv1a, whose value
 * depends on the bytes and on the order of the Add calls. Reordering, adding or dropping a call
 * therefore changes the digest, and lines printed before no longer compare.
 */
#include "digest/GameStateDigest.h"

#include <cstdio>
#include <cstring>

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "game/GameData.h"
#include "game/GameStateController.h"

namespace {

class Fnv1a {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The product is meant to wrap at 64 bits, which unsigned arithmetic guarantees.
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  void Add(int64_t value) { Add(&value, sizeof value); }
  void Add(const engine::Vec3& position) {
    for (const float coordinate : {position.x, position.y, position.z}) {
      uint32_t bits = 0;
      // Copying the bits avoids any rounding, so 0.0 and -0.0 hash differently.
      std::memcpy(&bits, &coordinate, sizeof bits);
      Add(&bits, sizeof bits);
    }
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t GameStateDigest(const engine::World& world) {
  Fnv1a digest;
  const auto* controller = world.FindObjectOfType<Tallow::Game::GameStateController>();
  digest.Add(controller ? static_cast<int64_t>(controller->State()) : 0);
  digest.Add(GameData::Level);
  const auto* data = world.FindObjectOfType<GameData>();
  digest.Add(data ? data->totalMoney : 0);
  digest.Add(data ? data->currentMoney : 0);
  const Crew* crew = world.FindObjectOfType<Crew>();
  // The size counts empty references too, though the loop below adds no position for them.
  digest.Add(crew ? static_cast<int64_t>(crew->currentPlayers.size()) : 0);
  if (crew) {
    for (const engine::Ref<Player>& member : crew->currentPlayers) {
      if (member) digest.Add(member->GetTransform().Position());
    }
  }
  for (const Enemy* enemy : world.FindObjectsOfType<Enemy>()) digest.Add(enemy->GetTransform().Position());
  return digest.Value();
}

std::string GameStateLine(const engine::World& world) {
  char line[32];
  std::snprintf(line, sizeof line, "state %016llx", static_cast<unsigned long long>(GameStateDigest(world)));
  return line;
}
