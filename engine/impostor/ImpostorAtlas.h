#pragma once
#include <memory>
#include <span>

#include "engine/math/Math.h"
#include "engine/render/FramePacket.h"
#include "engine/render/ImpostorCard.h"

namespace engine {

class AnimationClip;
class Mesh;
class Texture;
class Transform;

/// Pictures of one look of an animated object, baked once for far stand-ins:
/// its parts posed by a clip at `frames` times through it (columns of the
/// atlas) and turned to `angles` headings about the vertical (rows), each seen
/// along the eye's heading, looking down by `pitch`, and lit by the scene's
/// light. Its quads lean back by the same pitch, square to a view from it, so
/// a picture keeps its proportions seen from a little above or below. The
/// baking reads the object's transforms and never moves them.
class ImpostorAtlas {
 public:
  struct Part {
    const Transform* transform;  // below the root
    const Mesh* mesh;
    Color color;
    bool lit;
  };
  struct View {
    float yaw;    // radians: the heading the eye looks along
    float pitch;  // radians the eye looks down
  };

  /// Pictures `pixelsHigh` pixels high; the picture's width follows the look's spread.
  ImpostorAtlas(const Transform& root, std::span<const Part> parts, const AnimationClip& clip, int angles, int frames,
                int pixelsHigh, View view, const SceneLighting& light);

  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

  /// The stand-in for the object whose root stands at `position`, heading
  /// `heading` radians about the vertical, `normalizedTime` passes into its clip
  /// and `scale` times the size it was baked at, seen from `eye`.
  ImpostorQuad Quad(const Vec3& position, float heading, float normalizedTime, float scale, const Vec3& eye) const;

 private:
  int angles_;
  int frames_;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  float radius_ = 0;  // of the upright cylinder round the root axis that holds every pose
  float bottom_ = 0;  // the lowest point of any pose above the root
  float pitch_ = 0;   // the eye's angle down, as baked
  float low_ = 0;     // the picture's lower and upper edges, in the eye's frame through the root
  float high_ = 0;
  std::shared_ptr<Texture> atlas_;
};

/// The heading of a direction about the vertical, in radians (0 along +z, growing towards +x).
float Heading(const Vec3& direction);

}  // namespace engine
