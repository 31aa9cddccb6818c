#pragma once
// A flat stand-in a level-of-detail group may draw instead of its far list:
// one quad turned to the eye, its picture cut out of an atlas.
#include <span>

#include "engine/math/Math.h"

namespace engine {

struct DrawRecord;
class Texture;

/// Where a stand-in stands and which part of its atlas it shows.
struct ImpostorQuad {
  Vec3 base;        // the middle of the quad's lower edge, in the world
  float halfWidth;  // metres, along the level line square to the eye
  Vec3 rise;        // from the lower edge to the upper one
  Vec4 uv;          // the atlas rectangle: left, bottom, right, top
};

/// The source of a group's stand-in (set on the group by whoever can picture it).
class ImpostorCard {
 public:
  virtual ~ImpostorCard() = default;
  /// The atlas and quad that stand in for the far level's `parts` as seen from
  /// `eye`, looking along `view`; null when no picture fits what the parts show
  /// now (they draw then).
  virtual const Texture* Card(const Vec3& eye, const Vec3& view, std::span<const DrawRecord* const> parts,
                              ImpostorQuad& quad) = 0;
};

}  // namespace engine
