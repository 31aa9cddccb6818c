#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

/// A page's canvas with a current WebGL 2 context. Its drawing surface follows
/// its size on the page times the device's pixel ratio, the ratio capped so a
/// phone's dense screen does not cost more pixels than it shows.
class WebCanvas {
 public:
  /// Null, with `error` saying why, when the page has no such canvas or no WebGL 2.
  static std::unique_ptr<WebCanvas> Open(const std::string& selector, double maxPixelRatio, std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Sets the drawing surface's size from the canvas's size on the page; true when it changed.
  bool Fit();
  /// Size of the canvas on the page in CSS pixels (what pointer events are measured in).
  Vec2 CssSize() const { return css_; }
  /// Size of the drawing surface in pixels.
  Vec2 DrawableSize() const { return pixels_; }

 private:
  WebCanvas() = default;

  std::string selector_;
  double maxPixelRatio_ = 1.0;
  Vec2 css_{0, 0};
  Vec2 pixels_{0, 0};
  int context_ = 0;
};

}  // namespace engine
