// The game in a browser page: the desktop window's frame loop as the page's
// animation frames, over the page's canvas, input and storage.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "AudioOutput.h"
#include "CrowdGrowth.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "WindowRunner.h"
#include "autoplay/AutoplayBot.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "digest/GameStateDigest.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebInputPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/GameStateController.h"

namespace {

// clang-format off
EM_JS(int, throng_in_page, (), { return typeof document !== 'undefined' ? 1 : 0; });
EM_JS(void, throng_page_ready, (), { if (Module.onGameReady) Module.onGameReady(); });
// clang-format on

constexpr const char* kCanvas = "#canvas";
// Past twice the CSS pixels a phone's screen costs more than it shows.
constexpr double kMaxPixelRatio = 2.0;
constexpr int kReplayFramesPerDraw = 8;

/// Everything a page run holds. The page's frames call back long after main
/// has returned to the browser, so it lives on the heap.
struct PageRun {
  PageRun(const Options& options, const RecordedPlay& play) : options(options), play(play) {}

  Options options;
  RecordedPlay play;
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<engine::WebInputPump> pump;
  std::unique_ptr<engine::BrowserStorage> storage;
  engine::World world;
  std::unique_ptr<AudioOutput> audio;
  std::unique_ptr<engine::GlBackend> renderer;
  std::unique_ptr<AutoplayBot> bot;
  bool fixedStep = false;
  bool replayToEnd = false;
  int frame = 0;
  double last = 0;
  double framesMilliseconds = 0;  // time spent in the game's frames, drawing included
};

PageRun* running = nullptr;

void FitToCanvas(PageRun& run) {
  const engine::Vec2 pixels = run.canvas->DrawableSize();
  engine::Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  run.renderer->SetTarget(0, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

void Finish(PageRun& run) {
  emscripten_cancel_main_loop();
  run.world.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
  run.audio->Finish();
  run.play.Finish(run.world);
  std::printf("throng: the page run ended after %d frames\n%s\n", run.frame, GameStateLine(run.world).c_str());
  std::fflush(stdout);
}

/// One game frame; false once the run is over (the replay or --frames ran out).
bool Step(PageRun& run, bool draw) {
  engine::InputSystem& input = run.world.GetSystem<engine::InputSystem>();
  if ((run.replayToEnd && input.ReplayedFrames() >= run.play.End()) ||
      (run.options.framesGiven && run.frame >= run.options.frames)) {
    return false;
  }
  run.pump->Pump(input, run.canvas->CssSize(), run.canvas->DrawableSize());
  if (run.canvas->Fit()) FitToCanvas(run);
  const double now = emscripten_get_now() / 1000.0;
  if (run.bot) run.bot->BeforeFrame();
  engine::RenderSystem& render = run.world.GetSystem<engine::RenderSystem>();
  render.SetBackend(draw ? run.renderer.get() : nullptr);
  run.world.Frame(run.fixedStep ? 1.0 / 60.0 : now - run.last);
  run.last = now;
  run.storage->AfterFrame();
  run.framesMilliseconds += emscripten_get_now() - now * 1000.0;
  ++run.frame;
  return true;
}

void Frame(void* argument) {
  PageRun& run = *static_cast<PageRun*>(argument);
  // A replay catches up: it steps several frames of 1/60 s per animation frame and draws the last.
  const int steps = run.play.Replaying() ? kReplayFramesPerDraw : 1;
  for (int step = 1; step <= steps; ++step) {
    if (!Step(run, step == steps)) {
      Finish(run);
      return;
    }
  }
}

/// The team's mean position on the ground (x, z), zero without a team.
engine::Vec2 TeamCentre(const Crew* crew) {
  engine::Vec2 sum{0, 0};
  int members = 0;
  if (crew) {
    for (const engine::Ref<Player>& member : crew->currentPlayers) {
      if (!member) continue;
      const engine::Vec3 position = member->GetTransform().Position();
      sum += engine::Vec2{position.x, position.z};
      ++members;
    }
  }
  return members > 0 ? sum / static_cast<float>(members) : sum;
}

}  // namespace

/// The page's view of the game, as JSON: the state machine, the level, the
/// money, the team size and centre, the state digest, frames run and their
/// mean time, the focus, the drawing surface's size and the copies to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE const char* throng_page_state() {
  static std::string json;
  if (!running) return "{}";
  engine::World& world = running->world;
  const auto* controller = world.FindObjectOfType<Tallow::Game::GameStateController>();
  const auto* data = world.FindObjectOfType<GameData>();
  const auto* crew = world.FindObjectOfType<Crew>();
  const engine::Vec2 centre = TeamCentre(crew);
  char text[512];
  std::snprintf(text, sizeof text,
                "{\"state\":\"%s\",\"level\":%d,\"money\":%d,\"team\":%d,\"teamX\":%.3f,\"teamZ\":%.3f,"
                "\"digest\":\"%s\",\"frames\":%d,"
                "\"frameMs\":%.4f,\"focused\":%s,\"width\":%d,\"height\":%d,\"storageCopies\":%d}",
                controller ? Tallow::Game::ToString(controller->State()) : "none", GameData::Level,
                data ? data->totalMoney : 0, crew ? static_cast<int>(crew->currentPlayers.size()) : 0,
                static_cast<double>(centre.x), static_cast<double>(centre.y), GameStateLine(world).c_str(),
                running->frame, running->frame > 0 ? running->framesMilliseconds / running->frame : 0.0,
                world.GetSystem<engine::InputSystem>().Focused() ? "true" : "false",
                static_cast<int>(running->canvas->DrawableSize().x),
                static_cast<int>(running->canvas->DrawableSize().y), running->storage->Copies());
  json = text;
  return json.c_str();
}

bool HasDisplay() { return throng_in_page() != 0; }

int RunWindowed(const Options& options, RecordedPlay& play) {
  auto run = std::make_unique<PageRun>(options, play);
  std::string error;
  run->canvas = engine::WebCanvas::Open(kCanvas, kMaxPixelRatio, error);
  if (!run->canvas) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 3;
  }
  try {
    // A page has no threads: every frame is drawn as it is collected, with the canvas's context.
    run->renderer = std::make_unique<engine::GlBackend>(engine::RenderThread::Context{[] {}, [] {}}, false);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "throng: cannot draw in the page: %s\n", failure.what());
    return 3;
  }
  run->pump = std::make_unique<engine::WebInputPump>(kCanvas);
  run->storage = std::make_unique<engine::BrowserStorage>(options.dataDir);
  run->audio = std::make_unique<AudioOutput>(run->world, run->options, true);
  if (!ApplyCrowdOption(run->world, run->options)) return 1;
  FitToCanvas(*run);
  run->world.GetSystem<engine::RenderSystem>().SetBackend(run->renderer.get());
  run->play.Attach(run->world, run->options);
  if (!engine::SceneManager::LoadScene(run->options.scene)) return 1;
  if (run->options.autoplay) run->bot = std::make_unique<AutoplayBot>(run->world, run->options.shop);
  run->replayToEnd = run->play.Replaying() && !run->options.framesGiven;
  // A replayed play steps 1/60 s a frame, as headless runs do, so it plays the same anywhere.
  run->fixedStep = run->play.Replaying() || run->play.Recording();
  run->last = emscripten_get_now() / 1000.0;
  running = run.release();
  throng_page_ready();
  // The page's animation frames drive the loop from here on; main never returns.
  emscripten_set_main_loop_arg(Frame, running, 0, 1);
  return 0;
}
