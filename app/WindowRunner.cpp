#include "WindowRunner.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "AudioOutput.h"
#include "CrowdGrowth.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "autoplay/AutoplayBot.h"
#include "engine/object/World.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

/// Keeps the drawing target and the engine's screen size on the window's drawable size.
void FitToWindow(const engine::Window& window, engine::GlBackend& renderer) {
  const engine::Vec2 pixels = window.DrawableSize();
  const int width = static_cast<int>(pixels.x);
  const int height = static_cast<int>(pixels.y);
  engine::Screen::SetSize(width, height);
  renderer.SetTarget(0, width, height);
}

/// The window opens where the player left it, unless --size asks for another size.
void RecallPlacement(const Options& options, engine::WindowSettings& settings) {
  const std::optional<engine::WindowPlacement> placement =
      engine::WindowPlacement::Load(engine::WindowPlacement::File());
  if (!placement) return;
  settings.positioned = true;
  settings.x = placement->x;
  settings.y = placement->y;
  settings.fullscreen = placement->fullscreen;
  if (!options.sizeGiven) {
    settings.width = placement->width;
    settings.height = placement->height;
  }
}

}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

int RunWindowed(const Options& options, RecordedPlay& play) {
  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  RecallPlacement(options, settings);
  // A recording's positions belong to one screen size, so the window keeps its size while recording.
  settings.resizable = !play.Recording();
  settings.fullscreen = settings.fullscreen && !play.Recording();
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 3;
  }
  try {
    engine::World world;
    AudioOutput audio(world, options, true);
    if (!ApplyCrowdOption(world, options)) return 1;
    // The render thread draws each frame and shows it while the game runs the next.
    engine::Window& shown = *window;
    engine::GlBackend renderer(
        engine::RenderThread::Context{[&shown] { shown.MakeContextCurrent(); }, [&shown] { shown.ReleaseContext(); }},
        engine::DrawOnOwnThread(), [&shown] { shown.SwapBuffers(); });
    FitToWindow(*window, renderer);
    world.GetSystem<engine::RenderSystem>().SetBackend(&renderer);
    play.Attach(world, options);
    if (!engine::SceneManager::LoadScene(options.scene)) return 1;

    engine::EventPump pump;
    std::unique_ptr<AutoplayBot> bot = options.autoplay ? std::make_unique<AutoplayBot>(world, options.shop) : nullptr;
    const bool replayToEnd = play.Replaying() && !options.framesGiven;
    // A recorded or replayed play steps 1/60 s a frame, as headless runs do, so it plays the same anywhere.
    const bool fixedStep = play.Replaying() || play.Recording();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !options.framesGiven || frame < options.frames; ++frame) {
      if (replayToEnd && world.GetSystem<engine::InputSystem>().ReplayedFrames() >= play.End()) break;
      const auto events =
          pump.Pump(world.GetSystem<engine::InputSystem>(), window->PointSize(), window->DrawableSize());
      if (events.quit) break;
      if (events.toggleFullscreen && !play.Recording()) window->SetFullscreen(!window->Fullscreen());
      if (events.resized) FitToWindow(*window, renderer);
      const Uint64 now = SDL_GetPerformanceCounter();
      if (bot) bot->BeforeFrame();
      world.Frame(fixedStep ? 1.0 / 60.0 : static_cast<double>(now - last) / frequency);
      last = now;
      // Without vsync (or faster than asked), wait out the rest of the frame.
      const int rate = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < 1.0 / rate) SDL_Delay(static_cast<Uint32>((1.0 / rate - spent) * 1000.0));
    }
    world.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
    // A recorded run's window was held to its size, so it says nothing about the player's choice.
    if (!play.Recording()) window->Placement().Save(engine::WindowPlacement::File());
    if (!audio.Finish()) return 1;
    if (!play.Finish(world)) return 1;
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "throng: cannot draw in the window: %s\n", failure.what());
    return 3;
  }
  return 0;
}
