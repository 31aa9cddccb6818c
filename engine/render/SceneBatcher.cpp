#include "engine/render/SceneBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/jobs/JobSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/DrawRecords.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr uint64_t kGroupMaxAge = 300;  // passes a batch group survives unused
constexpr size_t kGroupsPerChunk = 16;

/// Marks renderers taken in one pass; unique across batchers, so two cameras
/// never read each other's marks.
uint64_t NextPassMark() {
  static uint64_t mark = 0;
  return ++mark;
}

/// The six planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0).
std::array<Vec4, 6> FrustumPlanes(const Mat4& clipFromWorld) {
  // glm stores columns, so transposing makes m[i] the i-th row of the matrix. A point is inside
  // when -w <= x, y, z <= w; w + x >= 0, for example, becomes the plane m[3] + m[0].
  const Mat4 m = glm::transpose(clipFromWorld);
  std::array<Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // With unit normals the plane equation gives a distance in world units, which Outside can
  // compare with a radius.
  for (Vec4& plane : planes) plane /= std::sqrt(glm::dot(Vec3(plane), Vec3(plane)));
  return planes;
}

// Errs towards keeping: a sphere near a corner of the view can miss the volume and still be behind
// no single plane.
bool Outside(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
  for (const Vec4& plane : planes) {
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return true;
  }
  return false;
}

// The longest of the three axes, so a sphere scaled by it still encloses an unevenly scaled mesh:
// scales 1, 3 and 2 give 3.
float MaxScale(const Mat4& model) {
  return std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                             glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}

}  // namespace

void SceneBatcher::Collect(RenderSystem& scene, const Camera& camera, float aspect) {
  ++pass_;
  batches_.clear();
  instances_.clear();
  transparent_.clear();
  shadows_.clear();
  culled_ = 0;
  farGroups_ = 0;
  impostorCount_ = 0;
  impostorBatches_ = 0;
  order_.clear();

  const std::array<Vec4, 6> planes = FrustumPlanes(ClipFromWorld(camera, aspect));
  const Vec3 eye = camera.GetTransform().Position();
  const Vec3 view = camera.GetTransform().Forward();

  // Which records draw is settled in order here, so the duplicate mark stays exact.
  const uint64_t mark = NextPassMark();
  visits_.clear();
  const auto list = [&](DrawRecord& record) {
    if (record.drawnIn == mark) return;  // listed by two levels of detail
    record.drawnIn = mark;
    if (record.mesh && record.mesh->TriangleCount() > 0) visits_.push_back(&record);
  };
  // A level of detail's hidden level is never visited.
  DrawRecords& records = scene.Records();
  const std::vector<LodGroup*>& lods = scene.LodGroups();
  lodTransforms_.clear();
  for (LodGroup* lod : lods) lodTransforms_.push_back(&lod->GetTransform());
  // The groups' placements side by side first, so choosing their levels reads them as they are.
  refreshedLodTransforms_.assign(lodTransforms_.begin(), lodTransforms_.end());
  Transform::RefreshPlacements(refreshedLodTransforms_);
  lodTransformSet_.Assign(lodTransforms_);
  lodFirstVisit_.clear();
  for (LodGroup* lod : lods) {
    const bool far = lod->ShowsFar(eye, lods.size());
    farGroups_ += far ? 1 : 0;
    lodFirstVisit_.push_back(visits_.size());
    ImpostorCard* card = far ? lod->CardSeenFrom(eye) : nullptr;
    if (card && StandIn(*lod, *card, records, eye, view, planes)) continue;
    lod->VisitRecords(far, records, list);
  }
  lodFirstVisit_.push_back(visits_.size());
  for (MeshRenderer* renderer : scene.UnclaimedRenderers()) {
    if (DrawRecord* record = records.Find(renderer->record_)) list(*record);
  }

  placed_.resize(visits_.size());
  const auto place = [&](size_t i) {
    const Mesh& mesh = *visits_[i]->mesh;
    Placed& placed = placed_[i];
    placed.model = visits_[i]->transform->LocalToWorld();
    placed.centre = Vec3(placed.model * Vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
    placed.radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * MaxScale(placed.model);
    placed.outside = Outside(planes, placed.centre, placed.radius);
  };
  // A group's parts are placed by one job when each lies below the group's
  // transform with no other group's transform on the way: the transforms such
  // a job refreshes then belong to no other job, and those above the group's
  // are fresh already. Any other group is placed afterwards, on this thread.
  // Looking up the way only reads parents, never the placements other jobs write.
  lodOnItsOwn_.assign(lods.size(), 0);
  JobSystem::Shared().ParallelFor(lods.size(), kGroupsPerChunk, [&](size_t begin, size_t end) {
    for (size_t g = begin; g < end; ++g) {
      const Transform* own = lodTransforms_[g];
      bool alone = true;
      for (size_t i = lodFirstVisit_[g]; alone && i < lodFirstVisit_[g + 1]; ++i) {
        const Transform* node = visits_[i]->transform;
        while (node && node != own && !lodTransformSet_.Contains(node)) node = node->Parent();
        alone = node == own;
      }
      lodOnItsOwn_[g] = alone;
      if (!alone) continue;
      for (size_t i = lodFirstVisit_[g]; i < lodFirstVisit_[g + 1]; ++i) place(i);
    }
  });
  for (size_t g = 0; g < lods.size(); ++g) {
    if (lodOnItsOwn_[g]) continue;
    for (size_t i = lodFirstVisit_[g]; i < lodFirstVisit_[g + 1]; ++i) place(i);
  }
  for (size_t i = lodFirstVisit_.back(); i < visits_.size(); ++i) place(i);

  // Grouped in the order listed, as one thread would.
  Group* last = nullptr;
  for (size_t i = 0; i < visits_.size(); ++i) {
    const Placed& placed = placed_[i];
    if (placed.outside) {
      ++culled_;
      continue;
    }
    const Mesh* mesh = visits_[i]->mesh;
    const Material* material = visits_[i]->material;
    if (material->Transparent()) {
      transparent_.push_back({mesh, material, placed.model, glm::length(placed.centre - eye)});
      continue;
    }
    // Parts of one object come in a row and often share mesh and material: skip the hash then.
    if (!last || last->mesh != mesh || last->material != material) last = &groups_[{mesh->Id(), material->Id()}];
    Group& group = *last;
    if (group.lastFrame != pass_) {
      group.mesh = mesh;
      group.material = material;
      group.models.clear();
      group.largestRadius = 0;
      group.lastFrame = pass_;
      order_.push_back(&group);
    }
    group.models.push_back(placed.model);
    group.largestRadius = std::max(group.largestRadius, placed.radius);
  }

  std::stable_sort(order_.begin(), order_.end(),
                   [](const Group* a, const Group* b) { return a->largestRadius < b->largestRadius; });
  for (Group* group : order_) {
    batches_.push_back({group->mesh, group->material, instances_.size(), group->models.size()});
    instances_.insert(instances_.end(), group->models.begin(), group->models.end());
  }
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const SortedDraw& a, const SortedDraw& b) { return a.distance > b.distance; });

  for (BlobShadow* shadow : scene.Shadows()) {
    const Vec3 position = shadow->GetTransform().Position() + Vec3{0, shadow->Lift(), 0};
    if (Outside(planes, position, shadow->Radius())) continue;
    shadows_.push_back({Vec4(position, shadow->Radius()), shadow->Opacity()});
  }

  for (auto it = groups_.begin(); it != groups_.end();) {
    it = pass_ - it->second.lastFrame > kGroupMaxAge ? groups_.erase(it) : std::next(it);
  }
}

bool SceneBatcher::StandIn(LodGroup& lod, ImpostorCard& card, DrawRecords& records, const Vec3& eye, const Vec3& view,
                           const std::array<Vec4, 6>& planes) {
  parts_.clear();
  lod.VisitRecords(true, records, [this](DrawRecord& record) {
    if (record.mesh && record.material && record.mesh->TriangleCount() > 0) parts_.push_back(&record);
  });
  ImpostorQuad quad;
  const Texture* atlas = card.Card(eye, view, parts_, quad);
  if (!atlas) return false;
  ++impostorCount_;
  const Vec3 centre = quad.base + quad.rise * 0.5f;
  if (Outside(planes, centre, std::max(quad.halfWidth, glm::length(quad.rise) * 0.5f))) {
    ++culled_;
    return true;
  }
  // A crowd shows a few atlases, its members in a row often the same one.
  size_t batch = 0;
  while (batch < impostorBatches_ && impostors_[batch].atlas != atlas) ++batch;
  if (batch == impostorBatches_) {
    if (batch == impostors_.size()) impostors_.emplace_back();
    impostors_[batch].atlas = atlas;
    impostors_[batch].quads.clear();
    ++impostorBatches_;
  }
  impostors_[batch].quads.push_back(quad);
  return true;
}

}  // namespace engine
