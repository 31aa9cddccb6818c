#include "engine/impostor/ImpostorAtlases.h"

namespace engine {

size_t ImpostorAtlases::LookHash::operator()(const Look& look) const {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint64_t word : look) hash = (hash ^ word) * 0x100000001b3ull;
  return static_cast<size_t>(hash);
}

bool ImpostorAtlases::TakeBake() {
  if (bakesLeft_ <= 0) return false;
  --bakesLeft_;
  return true;
}

const ImpostorAtlas* ImpostorAtlases::Find(const Look& look) const {
  const auto found = entries_.find(look);
  return found == entries_.end() ? nullptr : found->second.atlas.get();
}

const ImpostorAtlas& ImpostorAtlases::Add(Look look, std::shared_ptr<const void> keepAlive,
                                          std::unique_ptr<ImpostorAtlas> atlas) {
  Entry& entry = entries_[std::move(look)];
  entry.keepAlive = std::move(keepAlive);
  entry.atlas = std::move(atlas);
  return *entry.atlas;
}

}  // namespace engine
