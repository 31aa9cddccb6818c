#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/AddressSet.h"
#include "engine/render/ImpostorCard.h"

namespace engine {

class Camera;
class DrawRecords;
class LodGroup;
class Texture;
class Material;
class Mesh;
class RenderSystem;
class Transform;
struct DrawRecord;

/// Sorts what one camera sees into draw lists, without touching the GPU:
/// opaque renderers grouped by mesh and material (one instanced draw each;
/// groups of small parts first, so the depth test spares the ground and walls
/// the pixels the parts cover), transparent ones one by one from far to near,
/// and the blob shadows. Renderers whose bounds lie outside the camera's view,
/// or whose level of detail is not the one seen from the camera, are left out.
class SceneBatcher {
 public:
  struct Batch {
    const Mesh* mesh;
    const Material* material;
    size_t firstInstance;
    size_t instanceCount;
  };
  struct SortedDraw {
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    float distance;
  };
  struct Shadow {
    Vec4 centreAndRadius;
    float opacity;
  };
  /// The stand-ins that show one atlas.
  struct ImpostorBatch {
    const Texture* atlas;
    std::vector<ImpostorQuad> quads;
  };

  void Collect(RenderSystem& scene, const Camera& camera, float aspect);

  const std::vector<Batch>& Opaque() const { return batches_; }
  /// Model matrices of every opaque batch, batch after batch.
  const std::vector<Mat4>& Instances() const { return instances_; }
  const std::vector<SortedDraw>& Transparent() const { return transparent_; }
  const std::vector<Shadow>& Shadows() const { return shadows_; }
  /// The first ImpostorBatchCount() are this pass's.
  const std::vector<ImpostorBatch>& Impostors() const { return impostors_; }
  size_t ImpostorBatchCount() const { return impostorBatches_; }
  int CulledCount() const { return culled_; }
  /// Level-of-detail groups that showed their far level (as meshes or a stand-in).
  int FarGroupCount() const { return farGroups_; }
  /// Those of them drawn as a stand-in.
  int ImpostorCount() const { return impostorCount_; }

 private:
  struct Group {
    const Mesh* mesh;
    const Material* material;
    std::vector<Mat4> models;
    float largestRadius;
    uint64_t lastFrame;
  };
  /// Where a listed record lies this pass, worked out side by side.
  struct Placed {
    Mat4 model;
    Vec3 centre;
    float radius;
    bool outside;
  };
  struct KeyHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& key) const {
      return std::hash<uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
    }
  };

  /// Draws the group's stand-in if its card has one for what its far level shows now.
  bool StandIn(LodGroup& lod, ImpostorCard& card, DrawRecords& records, const Vec3& eye, const Vec3& view,
               const std::array<Vec4, 6>& planes);

  std::unordered_map<std::pair<uint64_t, uint64_t>, Group, KeyHash> groups_;
  std::vector<Group*> order_;  // groups in first-seen order, for a stable draw order
  uint64_t pass_ = 0;
  std::vector<DrawRecord*> visits_;    // records that draw this pass, in draw-list order
  std::vector<Placed> placed_;         // one for each of visits_
  std::vector<size_t> lodFirstVisit_;  // where each level-of-detail group's visits start, and the end
  std::vector<const Transform*> lodTransforms_;
  std::vector<const Transform*> refreshedLodTransforms_;  // sorted by the refresh
  AddressSet<Transform> lodTransformSet_;                 // for looking up whether a transform is a group's
  std::vector<char> lodOnItsOwn_;                         // whether a group's parts can be placed by one job
  std::vector<Batch> batches_;
  std::vector<Mat4> instances_;
  std::vector<SortedDraw> transparent_;
  std::vector<Shadow> shadows_;
  std::vector<const DrawRecord*> parts_;  // a stand-in's far level, asked of its card
  std::vector<ImpostorBatch> impostors_;  // kept between passes, so their lists keep their storage
  size_t impostorBatches_ = 0;
  int culled_ = 0;
  int farGroups_ = 0;
  int impostorCount_ = 0;
};

}  // namespace engine
