#pragma once
// Camera-facing quads (particles), handed to the renderer by their owners.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Billboard {
  Vec3 position;
  float size = 1;  // width and height in metres
  Color color;
  float rotation = 0;  // radians, about the view direction
};

/// Billboards sharing one look. Without a texture each is a soft round dot.
struct BillboardBatch {
  std::shared_ptr<Texture> texture;
  bool additive = false;
  std::vector<Billboard> billboards;
};

/// Something that owns billboards (a particle module); asked once per camera.
class BillboardSource {
 public:
  virtual ~BillboardSource() = default;
  virtual void CollectBillboards(std::vector<BillboardBatch>& out) = 0;
};

}  // namespace engine
