/*
 * Places a UI rectangle from its anchors, pivot and size inside the frame above it. There are two
 * ways to the same frame: Rect and ComputeSpace climb to the canvas on every call, while Arrange
 * is handed the parent's frame and keeps its result. Arrange therefore has to run on parents
 * before children. A transform moved by hand affects the climbing answers only after Arrange has
 * folded the move into anchoredPosition_.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

THRONG_COMPONENT(RectTransform, RectTransform);

namespace {

/// The nearest canvas or rectangle above `transform` (or on it, for a canvas).
struct UiParent {
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
};

// A nested canvas counts only through its own RectTransform; without one the climb goes on past
// it. On the outermost canvas the canvas wins over a rectangle on the same object.
UiParent FindParent(const Transform& transform) {
  for (const Transform* node = transform.Parent(); node; node = node->Parent()) {
    const GameObject& object = node->GetGameObject();
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
      // A canvas inside another canvas's tree is an ordinary element of it.
      if (!node->Parent() || !node->Parent()->GetGameObject().GetComponentInParent<Canvas>()) return {canvas, nullptr};
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return {nullptr, rect};
  }
  return {};
}

}  // namespace

Vec2 RectTransform::PivotInParent(const UiRect& parent) const {
  const Vec2 low = parent.Min() + anchorMin_ * Vec2(parent.width, parent.height);
  const Vec2 high = parent.Min() + anchorMax_ * Vec2(parent.width, parent.height);
  // With anchors 0 and 1 across a parent from 0 to 1080 and pivot 0.5, x is 540 plus the anchored
  // position.
  return low + (high - low) * pivot_ + anchoredPosition_;
}

UiRect RectTransform::Rect() const {
  UiRect parent;
  const UiParent above = FindParent(GetTransform());
  if (above.canvas) parent = above.canvas->RootSpace().rect;
  if (above.rect) parent = above.rect->Rect();
  const Vec2 size = (anchorMax_ - anchorMin_) * Vec2(parent.width, parent.height) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiSpace RectTransform::Place(const UiSpace& parent) const {
  const Vec2 size = (anchorMax_ - anchorMin_) * Vec2(parent.rect.width, parent.rect.height) + sizeDelta_;
  const Vec2 scale = Vec2(GetTransform().LocalScale());
  UiSpace space;
  space.origin = parent.ToScreen(PivotInParent(parent.rect));
  space.scale = parent.scale * scale;
  space.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  return space;
}

UiSpace RectTransform::ComputeSpace() const {
  const UiParent above = FindParent(GetTransform());
  if (above.canvas) return Place(above.canvas->RootSpace());
  if (above.rect) return Place(above.rect->ComputeSpace());
  // Outside a canvas the zero scale collapses the rectangle to nothing on screen.
  return UiSpace{{0, 0}, {0, 0}, {}};
}

UiRect RectTransform::ScreenRect() const { return ComputeSpace().ScreenRect(); }

Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
    // No early exit: the last canvas found is the outermost, which owns the tree.
    if (Canvas* canvas = node->GetGameObject().GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

bool RectTransform::ArrangedIn(const UiSpace& parent) const {
  if (!synced_ || edited_ || !(parent == arrangedParent_)) return false;
  const Transform& transform = GetTransform();
  const Vec3& local = transform.LocalPosition();
  const Vec3& scale = transform.LocalScale();
  return local.x == syncedPosition_.x && local.y == syncedPosition_.y && scale.x == arrangedScale_.x &&
         scale.y == arrangedScale_.y;
}

const UiSpace& RectTransform::Arrange(const UiSpace& parent) {
  if (ArrangedIn(parent)) return arranged_;
  Transform& transform = GetTransform();
  const Vec3 local = transform.LocalPosition();
  // Skipped on the first layout, when there is no earlier pivot to measure a move from; the
  // transform's x and y are then simply overwritten.
  if (synced_ && (local.x != syncedPosition_.x || local.y != syncedPosition_.y)) {
    anchoredPosition_ += Vec2(local.x, local.y) - syncedPosition_;
  }
  // Must follow the adjustment above, since Place reads anchoredPosition_.
  arranged_ = Place(parent);
  const Vec2 pivot = PivotInParent(parent.rect);
  if (local.x != pivot.x || local.y != pivot.y) transform.SetLocalPosition({pivot.x, pivot.y, local.z});
  synced_ = true;
  edited_ = false;
  // Exactly what the transform now holds, so any later difference is a move made from outside.
  syncedPosition_ = pivot;
  arrangedScale_ = Vec2(transform.LocalScale());
  arrangedParent_ = parent;
  return arranged_;
}

}  // namespace engine
