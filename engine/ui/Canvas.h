#pragma once
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiSpace.h"

namespace engine {

/// The root of a UI tree, drawn flat in screen pixels. Overlay canvases draw
/// over every camera; a camera canvas draws right after its camera, inside the
/// camera's rectangle (without a usable camera it acts as an overlay).
///
/// Layouts are authored in canvas units at a reference resolution; scaling
/// with the screen size fits them to the actual screen (at the default 1080 x
/// 1920 reference, one unit is half a pixel on a 540 x 960 screen).
/// Canvases draw in increasing sorting order; among equal orders, the one
/// enabled later draws on top. A canvas inside another canvas's tree is part
/// of that tree.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  ScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vec2& resolution) { referenceResolution_ = resolution; }
  /// 0 fits the width, 1 the height, values between blend the two.
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  /// Pixels per canvas unit with a constant pixel size.
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  /// The camera it draws with, or null when it draws as an overlay.
  const Camera* DrawingCamera() const;
  /// Pixels per canvas unit, now.
  float ScaleFactor() const;
  /// The screen area it covers, in pixels.
  UiRect PixelRect() const;
  /// Its own frame: origin at the lower-left corner of PixelRect().
  UiSpace RootSpace() const;
  /// Tie-breaker among equal sorting orders: later enabled is higher.
  uint64_t EnableOrder() const { return enableOrder_; }
  /// Its tree's rectangles as the UI system lays them out.
  CanvasLayout& Layout() { return layout_; }

  void Fields(FieldVisitor& f) override {
    f("renderMode", renderMode_)("worldCamera", worldCamera_)("sortingOrder", sortingOrder_);
    f("scaleMode", scaleMode_)("referenceResolution", referenceResolution_)("matchWidthOrHeight", matchWidthOrHeight_);
    f("scaleFactor", scaleFactor_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0.5f;
  float scaleFactor_ = 1.0f;
  uint64_t enableOrder_ = 0;
  ListSlot slot_;
  CanvasLayout layout_;
};

}  // namespace engine
