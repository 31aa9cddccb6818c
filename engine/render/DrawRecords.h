#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Transform;

/// What the drawing pass reads of one enabled mesh renderer.
struct DrawRecord {
  const Transform* transform = nullptr;
  const Mesh* mesh = nullptr;  // null: nothing to draw
  const Material* material = nullptr;
  uint64_t drawnIn = 0;  // the batcher pass that took this renderer already
  uint32_t generation = 0;
};

/// Names a record; it goes stale when its renderer is switched off or destroyed.
struct DrawHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 names no record
};

/// The records of every enabled mesh renderer side by side in one array, so
/// collecting a crowd's parts walks memory in a row instead of chasing each
/// renderer, its filter, its object and its transform. Renderers keep their
/// record up to date as their mesh or material changes.
class DrawRecords {
 public:
  DrawHandle Add();
  void Remove(DrawHandle handle);
  /// How many records were ever added: a renderer without one gets one only as this grows.
  uint64_t Added() const { return added_; }
  /// The record, or null for a stale handle.
  DrawRecord* Find(DrawHandle handle) {
    if (handle.index >= records_.size()) return nullptr;
    DrawRecord& record = records_[handle.index];
    return record.generation == handle.generation && handle.generation != 0 ? &record : nullptr;
  }

 private:
  std::vector<DrawRecord> records_;
  std::vector<uint32_t> free_;
  uint32_t nextGeneration_ = 0;
  uint64_t added_ = 0;
};

}  // namespace engine
