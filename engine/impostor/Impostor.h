#pragma once
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/ImpostorCard.h"

namespace engine {

class Animator;
class ImpostorAtlases;
class LodGroup;

/// Lets the level-of-detail group on this object show a flat picture of its
/// far level beyond the group's `impostorDistance`, while the object's
/// animator plays: pictures at `angles` headings and `frames` times through the
/// playing clip, `pixels` high, baked the first time a look is seen and shared
/// by every object with that look. With its animator off (a ragdoll, a still
/// body) the object draws its far meshes.
class Impostor final : public Component, public ImpostorCard {
 public:
  const Texture* Card(const Vec3& eye, const Vec3& view, std::span<const DrawRecord* const> parts,
                      ImpostorQuad& quad) override;

  void Fields(FieldVisitor& f) override { f("angles", angles_)("frames", frames_)("pixels", pixels_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Empty when the fields can make pictures, otherwise what is wrong with them.
  std::string Problem() const;

  int angles_ = 8;
  int frames_ = 6;
  int pixels_ = 64;
  Ref<LodGroup> lod_;
  Ref<Animator> animator_;
  ImpostorAtlases* atlases_ = nullptr;
  std::vector<uint64_t> look_;  // scratch for the look's key
};

}  // namespace engine
