#include "engine/impostor/ImpostorAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/impostor/ImpostorRaster.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kPadding = 1;  // clear pixels round each picture, so filtering never reaches a neighbour

/// A bone's local placement with a clip's values in place of its own.
struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

class Poser {
 public:
  Poser(const Transform& root, const AnimationClip& clip) : root_(root), clip_(clip) {
    for (const ClipTrack& track : clip.Tracks()) {
      bones_.push_back(track.bone.empty() ? nullptr : root.Find(track.bone));
    }
  }

  /// The parts' placements relative to the root at clip time `time`; a part not below the root stays where it is.
  std::vector<Mat4> Place(std::span<const ImpostorAtlas::Part> parts, float time) const {
    std::vector<Mat4> placements;
    for (const ImpostorAtlas::Part& part : parts) {
      Mat4 placement{1};
      const Transform* node = part.transform;
      while (node && node != &root_) {
        placement = Local(*node, time) * placement;
        node = node->Parent();
      }
      placements.push_back(placement);
    }
    return placements;
  }

 private:
  Mat4 Local(const Transform& node, float time) const {
    LocalPose pose{node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    const std::vector<ClipTrack>& tracks = clip_.Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (bones_[i] != &node) continue;
      const Vec3 value = clip_.Sample(tracks[i], time);
      switch (tracks[i].property) {
        case ClipProperty::Position:
          pose.position = value;
          break;
        case ClipProperty::Rotation:
          pose.rotation = Euler(value);
          break;
        case ClipProperty::Scale:
          pose.scale = value;
          break;
      }
    }
    return glm::translate(Mat4{1}, pose.position) * glm::mat4_cast(pose.rotation) * glm::scale(Mat4{1}, pose.scale);
  }

  const Transform& root_;
  const AnimationClip& clip_;
  std::vector<const Transform*> bones_;  // per track; null for the root or a bone not found
};

Quat AboutVertical(float heading) { return glm::angleAxis(heading, kUp); }

/// The frame of an eye looking along the level direction `along`, down by `pitch`.
struct EyeFrame {
  EyeFrame(const Vec3& along, float pitch)
      : forward(along * std::cos(pitch) - kUp * std::sin(pitch)),
        right{along.z, 0, -along.x},
        up(glm::cross(forward, right)) {}
  Vec3 forward;
  Vec3 right;
  Vec3 up;
};

int Wrapped(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

float Heading(const Vec3& direction) { return std::atan2(direction.x, direction.z); }

ImpostorAtlas::ImpostorAtlas(const Transform& root, std::span<const Part> parts, const AnimationClip& clip, int angles,
                             int frames, int pixelsHigh, View view, const SceneLighting& light)
    : angles_(std::max(angles, 1)), frames_(std::max(frames, 1)) {
  const Poser poser(root, clip);
  std::vector<std::vector<Mat4>> poses;
  for (int frame = 0; frame < frames_; ++frame) {
    poses.push_back(poser.Place(parts, clip.Length() * static_cast<float>(frame) / static_cast<float>(frames_)));
  }

  // The upright cylinder that holds every pose, from the corners of the parts' bounds.
  float top = 0;
  bottom_ = 0;
  bool first = true;
  for (const std::vector<Mat4>& pose : poses) {
    for (size_t p = 0; p < parts.size(); ++p) {
      const Vec3 low = parts[p].mesh->BoundsMin(), high = parts[p].mesh->BoundsMax();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
        const Vec3 point(pose[p] * Vec4(local, 1.0f));
        radius_ = std::max(radius_, std::sqrt(point.x * point.x + point.z * point.z));
        bottom_ = first ? point.y : std::min(bottom_, point.y);
        top = first ? point.y : std::max(top, point.y);
        first = false;
      }
    }
  }
  radius_ = std::max(radius_, 1e-3f);

  pitch_ = std::clamp(view.pitch, 0.0f, 1.45f);
  const EyeFrame eye(Vec3{std::sin(view.yaw), 0, std::cos(view.yaw)}, pitch_);
  low_ = bottom_ * std::cos(pitch_) - radius_ * std::sin(pitch_);
  high_ = top * std::cos(pitch_) + radius_ * std::sin(pitch_);

  const int pictureHigh = std::max(pixelsHigh, 8) - 2 * kPadding;
  const int pictureWide =
      std::clamp(static_cast<int>(std::ceil(static_cast<float>(pictureHigh) * 2 * radius_ / (high_ - low_))), 4, 256);
  tileWidth_ = pictureWide + 2 * kPadding;
  tileHeight_ = pictureHigh + 2 * kPadding;
  const int width = tileWidth_ * frames_;
  const int height = tileHeight_ * angles_;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);

  // Picture space: x across the cylinder's width, y up its seen height, z the depth along the eye.
  const float toPixelX = static_cast<float>(pictureWide) / (2 * radius_);
  const float toPixelY = static_cast<float>(pictureHigh) / (high_ - low_);
  Mat4 worldToPicture{1};
  worldToPicture[0] = Vec4(eye.right.x * toPixelX, eye.up.x * toPixelY, eye.forward.x, 0);
  worldToPicture[1] = Vec4(eye.right.y * toPixelX, eye.up.y * toPixelY, eye.forward.y, 0);
  worldToPicture[2] = Vec4(eye.right.z * toPixelX, eye.up.z * toPixelY, eye.forward.z, 0);
  worldToPicture[3] = Vec4(radius_ * toPixelX, -low_ * toPixelY, 0, 1);

  // Each heading's row of pictures is baked by a job of its own, into its own rows of the atlas.
  JobSystem::Shared().ParallelFor(static_cast<size_t>(angles_), 1, [&](size_t begin, size_t end) {
    ImpostorRaster raster(pictureWide, pictureHigh);
    for (size_t row = begin; row < end; ++row) {
      const int angle = static_cast<int>(row);
      const Mat4 turned =
          glm::mat4_cast(AboutVertical(view.yaw + kTwoPi * static_cast<float>(angle) / static_cast<float>(angles_)));
      for (int frame = 0; frame < frames_; ++frame) {
        raster.Clear();
        for (size_t p = 0; p < parts.size(); ++p) {
          const Mat4 toWorld = turned * poses[static_cast<size_t>(frame)][p];
          raster.Draw(*parts[p].mesh, worldToPicture * toWorld, toWorld, parts[p].color, parts[p].lit, light);
        }
        raster.Resolve(pixels, width, frame * tileWidth_ + kPadding, angle * tileHeight_ + kPadding);
      }
    }
  });
  atlas_ = std::make_shared<Texture>(width, height, Texture::Format::RGBA8, std::move(pixels));
  atlas_->SetWrapMode(Texture::Wrap::Clamp);
  atlas_->SetMipmaps(false);
}

ImpostorQuad ImpostorAtlas::Quad(const Vec3& position, float heading, float normalizedTime, float scale,
                                 const Vec3& eye) const {
  Vec3 along = position - eye;
  along.y = 0;
  const float length = glm::length(along);
  along = length > 1e-6f ? along / length : kForward;
  const float step = kTwoPi / static_cast<float>(angles_);
  const int angle = Wrapped(static_cast<int>(std::lround((heading - Heading(along)) / step)), angles_);
  const float passes = normalizedTime - std::floor(normalizedTime);
  const int frame = Wrapped(static_cast<int>(std::lround(passes * static_cast<float>(frames_))), frames_);

  const float width = static_cast<float>(tileWidth_ * frames_);
  const float height = static_cast<float>(tileHeight_ * angles_);
  const Vec4 uv{static_cast<float>(frame * tileWidth_ + kPadding) / width,
                static_cast<float>(angle * tileHeight_ + kPadding) / height,
                static_cast<float>((frame + 1) * tileWidth_ - kPadding) / width,
                static_cast<float>((angle + 1) * tileHeight_ - kPadding) / height};
  // Brought towards the eye along its view until the lower edge meets the
  // lowest pose, so the ground never cuts the picture's feet.
  const EyeFrame seen(along, pitch_);
  const float towardsEye = bottom_ * std::sin(pitch_) + radius_ * std::cos(pitch_);
  const Vec3 base = position + (seen.up * low_ - seen.forward * towardsEye) * scale;
  return {base, radius_ * scale, seen.up * ((high_ - low_) * scale), uv};
}

}  // namespace engine
