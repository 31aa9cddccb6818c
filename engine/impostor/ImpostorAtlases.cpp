/*
 * Keeps baked pictures by look, rations new bakes per frame and drops looks not asked for lately.
 * FrameStart has to run each frame, as it renews the allowance and advances the clock that ages
 * entries.
 */
#include "engine/impostor/ImpostorAtlases.h"

namespace engine {

size_t ImpostorAtlases::LookHash::operator()(const Look& look) const {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint64_t word : look) hash = (hash ^ word) * 0x100000001b3ull;
  return static_cast<size_t>(hash);
}

void ImpostorAtlases::FrameStart() {
  bakesLeft_ = kBakesPerFrame;
  // Sweeps every 60th frame: a look last seen at frame 7 survives the sweep at 600 (age 593) and
  // goes at 660.
  if (++frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = frame_ - it->second.lastSeen > kForgetAfter ? entries_.erase(it) : std::next(it);
  }
}

bool ImpostorAtlases::TakeBake() {
  if (bakesLeft_ <= 0) return false;
  --bakesLeft_;
  return true;
}

const ImpostorAtlas* ImpostorAtlases::Find(const Look& look) {
  const auto found = entries_.find(look);
  if (found == entries_.end()) return nullptr;
  found->second.lastSeen = frame_;
  return found->second.atlas.get();
}

const ImpostorAtlas& ImpostorAtlases::Add(Look look, std::shared_ptr<const void> keepAlive,
                                          std::unique_ptr<ImpostorAtlas> atlas) {
  Entry& entry = entries_[std::move(look)];
  entry.keepAlive = std::move(keepAlive);
  entry.atlas = std::move(atlas);
  entry.lastSeen = frame_;
  return *entry.atlas;
}

}  // namespace engine
