#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/ComponentList.h"
#include "engine/render/ImpostorCard.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

/// Two levels of detail for one object: its `near` renderers draw while the
/// camera is within `distance` of the object, its `far` ones (fewer, simpler
/// meshes) beyond it, so a distant crowd costs fewer triangles and draws. A
/// renderer in neither list always draws. With a `fullDetailQuota` of K the
/// group keeps its near list at any distance while the world has no more than
/// K enabled groups: a small cast never simplifies, only a crowd does.
/// Beyond `impostorDistance` (0: never) a group with a card draws its far
/// level as the card's flat picture, where the card has one.
class LodGroup : public Component {
 public:
  float Distance() const { return distance_; }
  void SetDistance(float distance) { distance_ = distance; }
  void SetNear(std::vector<Ref<MeshRenderer>> renderers);
  void SetFar(std::vector<Ref<MeshRenderer>> renderers);
  const std::vector<Ref<MeshRenderer>>& Near() const { return near_; }
  const std::vector<Ref<MeshRenderer>>& Far() const { return far_; }

  int FullDetailQuota() const { return fullDetailQuota_; }
  void SetFullDetailQuota(int quota) { fullDetailQuota_ = quota; }

  /// Whether an eye at `eye` sees the far level while the world has `groups` enabled groups.
  bool ShowsFar(const Vec3& eye, size_t groups) const;

  float ImpostorDistance() const { return impostorDistance_; }
  void SetImpostorDistance(float distance) { impostorDistance_ = distance; }
  /// Not owned; the card's owner takes it away before it goes.
  void SetCard(ImpostorCard* card) { card_ = card; }
  /// The card to ask when an eye at `eye` sees the far level; null when it stays meshes.
  ImpostorCard* CardSeenFrom(const Vec3& eye) const;

  /// The draw records of a level's renderers, in list order: where a handle has
  /// gone stale the renderer is looked up again, and one switched off is skipped.
  template <class Visit>
  void VisitRecords(bool far, DrawRecords& records, const Visit& visit);

  void Fields(FieldVisitor& f) override {
    f("distance", distance_)("fullDetailQuota", fullDetailQuota_)("near", near_)("far", far_);
    f("impostorDistance", impostorDistance_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // While enabled the group decides when its renderers draw, so the drawing
  // pass visits only the level it shows.
  void Claim(const std::vector<Ref<MeshRenderer>>& renderers);
  void Release(const std::vector<Ref<MeshRenderer>>& renderers);
  /// A level's records, found as it is drawn.
  struct LevelRecords {
    std::vector<DrawHandle> handles;
    uint64_t lookedUpAt = std::numeric_limits<uint64_t>::max();  // records added when last looked up
  };

  bool claimed_ = false;
  float distance_ = 25;
  int fullDetailQuota_ = 0;
  float impostorDistance_ = 0;
  ImpostorCard* card_ = nullptr;
  std::vector<Ref<MeshRenderer>> near_;
  std::vector<Ref<MeshRenderer>> far_;
  LevelRecords nearRecords_;
  LevelRecords farRecords_;
  ListSlot slot_;
};

template <class Visit>
void LodGroup::VisitRecords(bool far, DrawRecords& records, const Visit& visit) {
  const std::vector<Ref<MeshRenderer>>& renderers = far ? far_ : near_;
  LevelRecords& level = far ? farRecords_ : nearRecords_;
  std::vector<DrawHandle>& handles = level.handles;
  // A renderer found switched off (a hat not worn) stays without a record until
  // records are added, so until then it is not looked up again: that reads its
  // object, a cache miss a part in a crowd.
  const bool lookUp = level.lookedUpAt != records.Added() || handles.size() != renderers.size();
  level.lookedUpAt = records.Added();
  handles.resize(renderers.size());
  for (size_t i = 0; i < renderers.size(); ++i) {
    DrawRecord* record = records.Find(handles[i]);
    if (!record) {
      if (!lookUp) continue;
      const MeshRenderer* renderer = renderers[i].Get();
      if (!renderer) continue;
      handles[i] = renderer->record_;
      record = records.Find(handles[i]);
      if (!record) continue;
    }
    visit(*record);
  }
}

}  // namespace engine
