/*
 * Walks the canvas trees for both drawing and hit testing, and turns the frame's pointer state
 * into handler calls. Walk lays a canvas out and then visits its graphics, parents before
 * children; BuildScreen draws them in that order and RaycastAll reverses it, so what is drawn last
 * is hit first. Input calls Press, Drag and Release, which share the targets chosen at the press:
 * drags go to the object found then, even when the pointer has left it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The handler interfaces are found by a cast on each component, and a disabled component does not
// count, so FindHandler goes on to the parents past an object whose handlers are all disabled.
template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
  }
  return false;
}

/// The object itself or its nearest parent with a live handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
  for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent()) {
    if (Handles<Handler>(node->GetGameObject())) return &node->GetGameObject();
  }
  return nullptr;
}

// Collects the handlers before calling the first, so a call that adds or removes components does
// not disturb the loop over them. Does nothing for a null or inactive object, so callers can pass
// on a target that was not found.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Handler*> handlers;
  for (const auto& component : object->Components()) {
    if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->IsActiveAndEnabled()) {
      handlers.push_back(handler);
    }
  }
  for (Handler* handler : handlers) call(*handler);
}

// Writes the transform only when it differs, and keeps the canvas's own z.
void SyncCanvasTransform(Canvas& canvas, const UiSpace& root) {
  Transform& transform = canvas.GetTransform();
  const Vec3 position = transform.Position();
  if (position.x != root.origin.x || position.y != root.origin.y) transform.SetPosition({root.origin, position.z});
  const Vec3 scale{root.scale, 1};
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) { world.GetSystem<RenderSystem>().AddScreenLayer(*this); }

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  // The list of roots is rebuilt only after a canvas or parenting change, while the sort below
  // runs on every call.
  if (rootsStale_ || rootsParenting_ != world_.ParentingVersion()) {
    roots_.clear();
    for (Canvas* canvas : canvases_.Items()) {
      const Transform* parent = canvas->GetTransform().Parent();
      // The search starts at the parent so that a canvas does not find itself. A nested canvas is
      // left out because the walk of its root already reaches its graphics; listing it would visit
      // them twice.
      if (!parent || !parent->GetGameObject().GetComponentInParent<Canvas>()) roots_.push_back(canvas);
    }
    rootsStale_ = false;
    rootsParenting_ = world_.ParentingVersion();
  }
  // Sorting orders may change any time; enable orders are unique, so the order is total.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->EnableOrder() < b->EnableOrder();
  });
  return roots_;
}

// Applies the object's groups before visiting its graphics, so a group also affects graphics on
// its own object. The changed alpha and blocks go back to the caller for the children: a group at
// 0.5 inside another at 0.5 gives 0.25.
void UiSystem::VisitObject(GameObject& object, const UiSpace& space, float& alpha, bool& blocks, const Visitor& visit) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    alpha *= group->Alpha();
    blocks = blocks && group->BlocksRaycasts();
  }
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->Enabled()) visit(*graphic, space, alpha, blocks && alpha > 0);
  }
}

UiSpace UiSystem::LayOut(Canvas& canvas) {
  const UiSpace root = canvas.RootSpace();
  SyncCanvasTransform(canvas, root);
  canvas.Layout().Arrange(world_, canvas.GetTransform(), root);
  return root;
}

void UiSystem::Walk(Canvas& canvas, const Visitor& visit) {
  const UiSpace root = LayOut(canvas);
  float alpha = 1;
  bool blocks = true;
  VisitObject(canvas.GetGameObject(), root, alpha, blocks, visit);
  WalkChildren(canvas.GetTransform(), root, alpha, blocks, visit);
}

void UiSystem::WalkChildren(Transform& node, const UiSpace& space, float alpha, bool blocks, const Visitor& visit) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    Transform& child = *node.GetChild(i);
    GameObject& object = child.GetGameObject();
    if (!object.ActiveInHierarchy()) continue;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a rectangle passes its parent's through.
    const UiSpace& childSpace = rect ? rect->ArrangedSpace() : space;
    // Each child gets its own copies, so a group on one child does not affect its siblings.
    float childAlpha = alpha;
    bool childBlocks = blocks;
    VisitObject(object, childSpace, childAlpha, childBlocks, visit);
    WalkChildren(child, childSpace, childAlpha, childBlocks, visit);
  }
}

void UiSystem::Layout() {
  for (Canvas* canvas : SortedCanvases()) LayOut(*canvas);
}

void UiSystem::BuildScreen(const Camera* camera, ScreenGeometry& out) {
  for (Canvas* canvas : SortedCanvases()) {
    // A null camera selects the canvases whose drawing camera is null.
    if (canvas->DrawingCamera() != camera) continue;
    Walk(*canvas, [&out](Graphic& graphic, const UiSpace& space, float alpha, bool) {
      if (alpha > 0) graphic.Populate(space, alpha, out);
    });
  }
}

std::vector<Graphic*> UiSystem::RaycastAll(const Vec2& screen) {
  std::vector<Graphic*> hits;
  for (Canvas* canvas : SortedCanvases()) {
    // Every raycast lays the canvases out again through Walk, so it sees what handlers moved or
    // hid earlier in the frame.
    Walk(*canvas, [&](Graphic& graphic, const UiSpace& space, float, bool hittable) {
      if (hittable && graphic.RaycastTarget() && space.ScreenRect().Contains(screen)) hits.push_back(&graphic);
    });
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* UiSystem::Raycast(const Vec2& screen) {
  const std::vector<Graphic*> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

void UiSystem::Input() {
  const InputSystem& input = world_.GetSystem<InputSystem>();
  const Vec2 position = input.PointerPosition();
  Layout();
  // Presses and releases alternate, so the held state tells their order within the frame.
  const bool pressed = input.PointerPressedThisFrame();
  const bool released = input.PointerReleasedThisFrame();
  if (input.PointerHeld()) {
    // Held with a release means the old press ended before a new one began, so the release goes
    // first.
    if (released && pressing_) Release(position);
    if (pressed) {
      Press(position);
    } else if (pressing_ && position != pointer_.position) {
      Drag(position);
    }
  } else {
    // Not held with a press means a whole tap within one frame: the press is sent, then its
    // release. Movement in the frame of a release arrives in the release's delta, not as a drag.
    if (pressed) Press(position);
    if (pressing_ && (released || pressed)) Release(position);
  }
}

void UiSystem::RetakeHeldPointer() {
  const InputSystem& input = world_.GetSystem<InputSystem>();
  if (!pressing_ || !input.PointerHeld()) return;
  Layout();
  const Vec2 position = input.PointerPosition();
  Graphic* hit = Raycast(position);
  GameObject* down = FindHandler<IPointerDownHandler>(hit ? &hit->GetGameObject() : nullptr);
  // With no pointer-down handler under the pointer, or the same one as before, the running press
  // is left as it is.
  if (!down || down == pressObject_.Get()) return;
  // Cleared first, so Release finds no click target and sends only the pointer up.
  clickObject_ = nullptr;
  Release(position);
  Press(position);
}

void UiSystem::Press(const Vec2& position) {
  pressing_ = true;
  pointer_ = {position, position, {0, 0}};
  Graphic* hit = Raycast(position);
  GameObject* object = hit ? &hit->GetGameObject() : nullptr;
  GameObject* down = FindHandler<IPointerDownHandler>(object);
  GameObject* click = FindHandler<IPointerClickHandler>(object);
  // The three targets may be different objects, since each is the nearest parent with that
  // handler: a press on a button inside a draggable panel can click the one and drag the other.
  pressObject_ = down ? down : click;
  clickObject_ = click;
  dragObject_ = FindHandler<IDragHandler>(object);
  const PointerEventData data = pointer_;
  Send<IPointerDownHandler>(down, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UiSystem::Drag(const Vec2& position) {
  // Taken before the position is overwritten, so it covers the movement since the last event: from
  // x 100 to 108 gives 8.
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  const PointerEventData data = pointer_;
  Send<IDragHandler>(dragObject_.Get(), [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void UiSystem::Release(const Vec2& position) {
  pressing_ = false;
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  const PointerEventData data = pointer_;
  // The targets are copied and cleared before any handler runs, so a handler that calls back in
  // finds the press already over.
  GameObject* pressed = pressObject_.Get();
  GameObject* clickTarget = clickObject_.Get();
  pressObject_ = nullptr;
  clickObject_ = nullptr;
  dragObject_ = nullptr;
  Send<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  // Looks again after the pointer up, so a button that its up handler has hidden gets no click.
  // Comparing the handler objects, not the graphics, lets a press on a button's label and a
  // release on its image still count as a click.
  Graphic* hit = Raycast(position);
  if (clickTarget && FindHandler<IPointerClickHandler>(hit ? &hit->GetGameObject() : nullptr) == clickTarget) {
    Send<IPointerClickHandler>(clickTarget, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
}

}  // namespace engine
