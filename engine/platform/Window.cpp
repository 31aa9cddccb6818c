/*
 * Opens an SDL2 window with an OpenGL context, switches it between windowed and fullscreen, and
 * reports its sizes and place. Open runs in a fixed order: start video, refuse a driver that shows
 * nothing, set the GL attributes, then create the window and its context, so a caller gets a
 * drawable window or null with a reason. windowed_ links the rest: it is filled on opening and on
 * entering fullscreen, put back on leaving it, and reported by Placement in between.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {
/// A remembered place on a display that has since gone would open the window out of sight.
bool OnSomeDisplay(const WindowSettings& settings) {
  const SDL_Rect wanted{settings.x, settings.y, settings.width, settings.height};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    SDL_Rect overlap;
    // Touching a display is not enough: 64 by 64 points must lie within a single one. On a 1920
    // wide display at 0, a 540 wide window at x 1800 overlaps by 120 and passes, while at x 1880
    // it overlaps by 40 and fails.
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&wanted, &bounds, &overlap) &&
        overlap.w >= 64 && overlap.h >= 64) {
      return true;
    }
  }
  return false;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // With no server behind DISPLAY, SDL falls back to a driver that shows nothing: a window nobody sees.
  const char* driver = SDL_GetCurrentVideoDriver();
  // A driver named in SDL_VIDEODRIVER is accepted even if it shows nothing, so a headless run can
  // ask for one; only the silent fallback is refused.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcmp(asked, driver) == 0)) {
    const char* display = SDL_getenv("DISPLAY");
    error = std::string("no display: nothing answers at DISPLAY=") + (display ? display : "") +
            " (SDL could only start its \"" + driver + "\" video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("no game controller support: ") + SDL_GetError());
  }
  const bool placed = settings.positioned && OnSomeDisplay(settings);
  std::unique_ptr<Window> window(new Window());
  window->window_ =
      SDL_CreateWindow(settings.title.c_str(), placed ? settings.x : SDL_WINDOWPOS_CENTERED,
                       placed ? settings.y : SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!window->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
  // current.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  // Asks the window itself, because the coordinates of a centred window are not in the settings.
  window->RememberWindowedPlace();
  if (settings.fullscreen) window->SetFullscreen(true);
  return window;
}

Window::~Window() {
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Window::RememberWindowedPlace() {
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void Window::SetFullscreen(bool fullscreen) {
  // Without this return a second request for fullscreen would overwrite windowed_ with the
  // fullscreen geometry.
  if (fullscreen == fullscreen_) return;
  if (fullscreen) RememberWindowedPlace();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("cannot change to ") + (fullscreen ? "fullscreen" : "a window") + ": " + SDL_GetError());
    // fullscreen_ keeps its old value here, so it still matches what the window shows.
    return;
  }
  fullscreen_ = fullscreen;
  // Not every window manager (or none, under Xvfb) puts the window back where it was.
  if (!fullscreen) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

WindowPlacement Window::Placement() const {
  // While fullscreen the live geometry is the display's, so the remembered one stands; while
  // windowed it is read afresh, as the window may have been moved or resized since.
  WindowPlacement placement = windowed_;
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
  }
  placement.fullscreen = fullscreen_;
  return placement;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::MakeContextCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::ReleaseContext() { SDL_GL_MakeCurrent(window_, nullptr); }

Vec2 Window::PointSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::DrawableSize() const {
  int width = 0, height = 0;
  // On a high DPI display this exceeds PointSize: 540 points at a scale of 2 are 1080 pixels.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
