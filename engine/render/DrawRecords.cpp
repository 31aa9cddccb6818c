#include "engine/render/DrawRecords.h"

namespace engine {

DrawHandle DrawRecords::Add() {
  ++added_;
  uint32_t index;
  if (free_.empty()) {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  // Generations never repeat, so a handle kept from an earlier renderer in the slot finds nothing.
  if (++nextGeneration_ == 0) ++nextGeneration_;
  records_[index] = DrawRecord{};
  records_[index].generation = nextGeneration_;
  return {index, nextGeneration_};
}

void DrawRecords::Remove(DrawHandle handle) {
  DrawRecord* record = Find(handle);
  if (!record) return;
  record->generation = 0;
  free_.push_back(handle.index);
}

}  // namespace engine
