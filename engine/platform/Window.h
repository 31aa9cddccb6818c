#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Throng";
  int width = 540;  // in screen points; the drawable may have more pixels (high DPI)
  int height = 960;
  bool positioned = false;  // at x, y (screen points) instead of centred; dropped when off every display
  int x = 0;
  int y = 0;
  bool fullscreen = false;  // fills its display; width and height are then the size to return to
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
};

/// An SDL2 window with a current OpenGL 3.3 core context. Opening it also
/// starts SDL's game controller support, so plugged-in pads send their events.
class Window {
 public:
  /// Null, with `error` saying why, when there is no display or no such context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows what was drawn; on the thread where the context is current.
  void SwapBuffers();
  /// Makes its GL context current on the calling thread (one thread at a time).
  void MakeContextCurrent();
  /// Leaves the calling thread without its context.
  void ReleaseContext();
  /// Size in screen points (what mouse events are measured in).
  Vec2 PointSize() const;
  /// Size of the drawing surface in pixels.
  Vec2 DrawableSize() const;
  SDL_Window* Handle() const { return window_; }

  /// Fullscreen on the window's display (at the display's own resolution) or back to its windowed place.
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  /// Its windowed size and position (kept while fullscreen) and whether it is fullscreen.
  WindowPlacement Placement() const;

 private:
  Window() = default;
  void RememberWindowedPlace();

  bool fullscreen_ = false;
  WindowPlacement windowed_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
