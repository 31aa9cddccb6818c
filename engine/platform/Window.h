#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Throng";
  int width = 540;   // in screen points; the drawable may have more pixels (high DPI)
  int height = 960;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
};

/// An SDL2 window with a current OpenGL 3.3 core context.
class Window {
 public:
  /// Null, with `error` saying why, when there is no display or no such context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SwapBuffers();
  /// Size in screen points (what mouse events are measured in).
  Vec2 PointSize() const;
  /// Size of the drawing surface in pixels.
  Vec2 DrawableSize() const;
  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
