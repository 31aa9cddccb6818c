#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Canvas;

/// The rectangle of a UI element inside its parent's (or the canvas's).
/// The anchors are fractions of the parent rectangle; the element's rectangle
/// spans them, grown by sizeDelta, and its pivot (a fraction of its own
/// rectangle) sits at anchoredPosition from the anchor point. The object's
/// local scale scales the element about its pivot.
///
/// After each layout the object's transform holds the pivot: its world
/// position is the pivot in screen pixels. Moving the transform moves
/// anchoredPosition by as much at the next layout. An object without a
/// RectTransform between two UI elements passes its parent's rectangle
/// through; keep it at the origin, unscaled.
class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vec2& anchor) {
    anchorMin_ = anchor;
    edited_ = true;
  }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vec2& anchor) {
    anchorMax_ = anchor;
    edited_ = true;
  }
  void SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    edited_ = true;
  }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot) {
    pivot_ = pivot;
    edited_ = true;
  }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vec2& position) {
    anchoredPosition_ = position;
    edited_ = true;
  }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vec2& size) {
    sizeDelta_ = size;
    edited_ = true;
  }

  /// Its rectangle in canvas units, relative to its pivot.
  UiRect Rect() const;
  /// Its rectangle on the screen in pixels (scales included); empty when it is not under a canvas.
  UiRect ScreenRect() const;
  bool ContainsScreenPoint(const Vec2& screen) const { return ScreenRect().Contains(screen); }
  /// The canvas whose tree it is in, or null.
  Canvas* GetCanvas() const;

  // Layout steps, used by the UI system from the canvas down.
  /// Its frame inside the parent's frame.
  UiSpace Place(const UiSpace& parent) const;
  /// Its pivot in the parent's local units.
  Vec2 PivotInParent(const UiRect& parent) const;
  /// Its frame on the screen, worked out from the canvas down.
  UiSpace ComputeSpace() const;
  /// Lays it out inside the parent's frame: carries a move of the transform
  /// since the last layout into anchoredPosition, places it and makes the
  /// transform hold the pivot (see the class comment). Does nothing when
  /// neither the parent's frame nor its own fields, position or scale changed
  /// since. Returns its frame.
  const UiSpace& Arrange(const UiSpace& parent);
  /// Its frame as of the last Arrange.
  const UiSpace& ArrangedSpace() const { return arranged_; }

  /// Moves on whenever a rectangle comes or goes (enabled, disabled, destroyed)
  /// in any world, so a kept list of a tree's rectangles knows to look again.
  static uint64_t TreeChanges() { return treeChanges_; }

  void Fields(FieldVisitor& f) override {
    edited_ = true;  // the visitor may write them
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("anchoredPosition", anchoredPosition_);
    f("sizeDelta", sizeDelta_)("pivot", pivot_);
  }

 protected:
  void Awake() override { ++treeChanges_; }
  void OnEnable() override { ++treeChanges_; }
  void OnDisable() override { ++treeChanges_; }
  void OnDestroy() override { ++treeChanges_; }

 private:
  bool ArrangedIn(const UiSpace& parent) const;

  static inline uint64_t treeChanges_ = 0;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  // What the last Arrange was given and left, to tell whether it must run again.
  bool synced_ = false;
  bool edited_ = true;
  Vec2 syncedPosition_{0, 0};
  Vec2 arrangedScale_{1, 1};
  UiSpace arrangedParent_;
  UiSpace arranged_;
};

}  // namespace engine
