#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/impostor/ImpostorAtlas.h"
#include "engine/object/World.h"

namespace engine {

/// The stand-in pictures baked in a world, one atlas per look: every object
/// that shows the same far parts (meshes, materials and their colours, where
/// they sit) playing the same clip shares its pictures. One look is baked a
/// frame, so a crowd first seen in many looks costs no long frame; until its
/// look is baked an object draws its meshes. A look unseen for a while is
/// forgotten, so levels that bring other looks do not pile up pictures.
class ImpostorAtlases final : public System {
 public:
  explicit ImpostorAtlases(World&) {}
  void FrameStart() override;

  /// Whether this frame may still bake a look (then it counts as baked).
  bool TakeBake();

  /// A look written out in full: the cache's key, compared in full on a hit.
  using Look = std::vector<uint64_t>;
  /// Null when the look has no pictures; a look found counts as seen.
  const ImpostorAtlas* Find(const Look& look);
  const ImpostorAtlas& Add(Look look, std::shared_ptr<const void> keepAlive, std::unique_ptr<ImpostorAtlas> atlas);
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const void> keepAlive;  // what the look names by address (its clip), so no other takes its place
    std::unique_ptr<ImpostorAtlas> atlas;
    uint64_t lastSeen = 0;
  };
  struct LookHash {
    size_t operator()(const Look& look) const;
  };
  static constexpr int kBakesPerFrame = 1;
  static constexpr uint64_t kForgetAfter = 600;  // frames
  uint64_t frame_ = 0;
  std::unordered_map<Look, Entry, LookHash> entries_;
  int bakesLeft_ = kBakesPerFrame;
};

}  // namespace engine
