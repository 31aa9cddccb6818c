/*
 * Creates a WebGL 2 context on a page's canvas and keeps the canvas's pixel size in step with its
 * size on the page. Open calls Fit once, so both sizes are known from the start; later changes are
 * seen only when Fit is called again.
 */
#include "engine/platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, double maxPixelRatio, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // Screenshots of the page read the canvas after the frame was shown.
  attributes.preserveDrawingBuffer = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  // Valid handles are positive; zero and negative values are errors.
  if (context <= 0) {
    error = "no WebGL 2 context on " + selector + " (error " + std::to_string(context) + ")";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebCanvas> canvas(new WebCanvas());
  canvas->selector_ = selector;
  canvas->maxPixelRatio_ = maxPixelRatio;
  canvas->context_ = static_cast<int>(context);
  canvas->Fit();
  return canvas;
}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

bool WebCanvas::Fit() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(selector_.c_str(), &width, &height);
  // With a cap of 2, a canvas 400 CSS pixels wide on a device of ratio 3 gets 800 pixels, not
  // 1200.
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), maxPixelRatio_);
  // A canvas with no size on the page still gets one pixel each way.
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
  css_ = {static_cast<float>(width), static_cast<float>(height)};
  // Setting a canvas's size clears it, even to the same size, so an unchanged one is left alone.
  if (pixelWidth == static_cast<int>(pixels_.x) && pixelHeight == static_cast<int>(pixels_.y)) return false;
  emscripten_set_canvas_element_size(selector_.c_str(), pixelWidth, pixelHeight);
  pixels_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  return true;
}

}  // namespace engine
