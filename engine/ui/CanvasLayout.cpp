#include "engine/ui/CanvasLayout.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool CanvasLayout::Current(const World& world) const {
  if (!gathered_ || parentingVersion_ != world.ParentingVersion() || treeChanges_ != RectTransform::TreeChanges()) {
    return false;
  }
  // A disabled rectangle hears nothing when its object goes inactive, and
  // GetComponent stops finding it once marked for destroying, before its OnDestroy.
  for (const Entry& entry : entries_) {
    if (entry.rect->IsDestroying() || !entry.rect->GetGameObject().ActiveInHierarchy()) return false;
  }
  return true;
}

void CanvasLayout::Gather(const Transform& node, int parent) {
  for (const Transform* child : node.Children()) {
    const GameObject& object = child->GetGameObject();
    if (!object.ActiveInHierarchy()) continue;
    int below = parent;  // an object without a rectangle passes its parent's through
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
      entries_.push_back({rect, parent});
      below = static_cast<int>(entries_.size()) - 1;
    }
    Gather(*child, below);
  }
}

void CanvasLayout::Arrange(World& world, Transform& canvas, const UiSpace& root) {
  if (!Current(world)) {
    entries_.clear();
    Gather(canvas, -1);
    gathered_ = true;
    parentingVersion_ = world.ParentingVersion();
    treeChanges_ = RectTransform::TreeChanges();
  }
  for (Entry& entry : entries_) {
    entry.rect->Arrange(entry.parent < 0 ? root : entries_[static_cast<size_t>(entry.parent)].rect->ArrangedSpace());
  }
}

}  // namespace engine
