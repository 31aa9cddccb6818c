#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/render/ComponentList.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Canvas;
class Graphic;

/// Lays out the canvases, hands the pointer to UI elements and gives the
/// renderer the UI's triangles.
///
/// Pointer dispatch runs at the start of the per-frame step, from what the
/// input system saw this frame. The topmost raycast target under the pointer
/// (last drawn: higher canvas, then later in the tree) decides who hears it:
/// the nearest object from it upwards with a pointer-down handler gets the
/// down; pointer up goes to the object that got the down (or, when nothing
/// took the down, the one that would take a click), wherever the pointer is
/// then; a click goes to the nearest click handler only when the release is
/// over the same one that was under the press. Graphics below a canvas group
/// at alpha 0 or not blocking raycasts cannot be hit.
class UiSystem final : public System, public ScreenLayer {
 public:
  explicit UiSystem(World& world);
  void Input() override;
  void BuildScreen(const Camera* camera, ScreenGeometry& out) override;

  /// Places every element of every canvas (also done before dispatch and drawing).
  void Layout();
  /// The topmost raycast target under a screen point, or null.
  Graphic* Raycast(const Vec2& screen);
  /// Every raycast target under the point, topmost first.
  std::vector<Graphic*> RaycastAll(const Vec2& screen);
  /// Hands a held pointer to the element under it now when that is not the
  /// one its press went to (a panel that took the press has gone): the old one
  /// hears a release without a click, the new one a press.
  void RetakeHeldPointer();

  void AddCanvas(Canvas& canvas, ListSlot& slot) {
    canvases_.Add(&canvas, slot);
    CanvasesChanged();
  }
  void RemoveCanvas(ListSlot& slot) {
    canvases_.Remove(slot);
    CanvasesChanged();
  }
  /// A canvas came or went (disabled ones included): which canvases are roots is looked at again.
  void CanvasesChanged() { rootsStale_ = true; }
  uint64_t NextEnableOrder() { return ++enableCounter_; }

 private:
  /// A graphic met while walking a canvas: its frame, its groups' alpha, and whether it can be hit.
  using Visitor = std::function<void(Graphic&, const UiSpace&, float alpha, bool hittable)>;

  /// The root canvases in drawing order.
  const std::vector<Canvas*>& SortedCanvases();
  /// Lays out one canvas; returns its frame.
  UiSpace LayOut(Canvas& canvas);
  void Walk(Canvas& canvas, const Visitor& visit);
  void WalkChildren(Transform& node, const UiSpace& space, float alpha, bool blocks, const Visitor& visit);
  void VisitObject(GameObject& object, const UiSpace& space, float& alpha, bool& blocks, const Visitor& visit);

  void Press(const Vec2& position);
  void Drag(const Vec2& position);
  void Release(const Vec2& position);

  World& world_;
  ComponentList<Canvas> canvases_;
  // The enabled canvases outside any other canvas's tree, kept until a canvas or a parent changes.
  std::vector<Canvas*> roots_;
  bool rootsStale_ = true;
  uint64_t rootsParenting_ = 0;
  uint64_t enableCounter_ = 0;

  bool pressing_ = false;
  PointerEventData pointer_;
  Ref<GameObject> pressObject_;
  Ref<GameObject> clickObject_;
  Ref<GameObject> dragObject_;
};

}  // namespace engine
