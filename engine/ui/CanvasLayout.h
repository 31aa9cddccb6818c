#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiSpace.h"

namespace engine {

class RectTransform;
class Transform;
class World;

/// The rectangles of one canvas's tree in layout order, kept between frames so
/// that a layout visits a flat list instead of searching every object's
/// components, and each rectangle re-places itself only when something it
/// depends on moved. The list is gathered again whenever a transform changes
/// parent, a rectangle comes or goes, or one of them is being destroyed or
/// its object has gone inactive.
class CanvasLayout {
 public:
  /// Lays out every rectangle below `canvas`, whose frame is `root`.
  void Arrange(World& world, Transform& canvas, const UiSpace& root);

 private:
  struct Entry {
    RectTransform* rect;
    int parent;  // index of the nearest rectangle above it, -1 for the canvas
  };

  bool Current(const World& world) const;
  void Gather(const Transform& node, int parent);

  std::vector<Entry> entries_;
  bool gathered_ = false;
  uint64_t parentingVersion_ = 0;
  uint64_t treeChanges_ = 0;
};

}  // namespace engine
