#pragma once
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace testing_support {

/// A world with one canvas at a given screen size, and helpers to add
/// elements and to press and release the pointer between frames.
class UiFixture : public WorldFixture {
 protected:
  UiFixture() { SetScreen(540, 960); }
  ~UiFixture() override { engine::Screen::SetSize(540, 960); }

  void SetScreen(int width, int height) { engine::Screen::SetSize(width, height); }

  engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    auto* canvas = Create(name)->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }
  engine::Canvas* Canvas() {
    if (!canvas_) canvas_ = MakeCanvas();
    return canvas_;
  }

  /// An element under `parent` (the canvas by default), in canvas units of the 1080 x 1920 reference.
  engine::RectTransform* Element(const char* name, const engine::Vec2& anchorMin, const engine::Vec2& anchorMax,
                                 const engine::Vec2& position, const engine::Vec2& size,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* object = Create(name, parent ? parent : &Canvas()->GetTransform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
  }
  /// A centred square image of `size` units at `position` from the canvas centre.
  engine::Image* Square(const char* name, const engine::Vec2& position, float size,
                        engine::Transform* parent = nullptr) {
    engine::RectTransform* rect = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {size, size}, parent);
    return rect->GetGameObject().AddComponent<engine::Image>();
  }

  engine::InputSystem& Pointer() { return World().GetSystem<engine::InputSystem>(); }
  /// Moves the pointer (screen pixels) and runs a frame.
  void MoveTo(const engine::Vec2& pixels) {
    Pointer().SetPointerPosition(pixels);
    Step();
  }
  void PressAt(const engine::Vec2& pixels) {
    Pointer().SetPointerPosition(pixels);
    Pointer().SetPointerDown(true);
    Step();
  }
  void ReleaseAt(const engine::Vec2& pixels) {
    Pointer().SetPointerPosition(pixels);
    Pointer().SetPointerDown(false);
    Step();
  }
  void TapAt(const engine::Vec2& pixels) {
    PressAt(pixels);
    ReleaseAt(pixels);
  }

  engine::UiSystem& Ui() { return World().GetSystem<engine::UiSystem>(); }
  /// Forgets the canvas (after it is destroyed), so Canvas() makes a new one.
  void ResetCanvas() { canvas_ = nullptr; }

 private:
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
