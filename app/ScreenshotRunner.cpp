/*
 * Renders a scene without a window and saves the final picture. The crowd option, the renderer and
 * the play are tied to the world before the scene loads, so they are in place from its first
 * frame. The frame loop then lets the bot act, steps the world and feeds the report, and each
 * failure checked on the way returns 1.
 */
#include "ScreenshotRunner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "CrowdGrowth.h"
#include "FrameReport.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "autoplay/AutoplayBot.h"
#include "engine/object/World.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"

int RunScreenshot(const Options& options, RecordedPlay& play) {
  std::string error;
  std::unique_ptr<engine::OffscreenRenderer> renderer =
      engine::OffscreenRenderer::Create(options.width, options.height, error);
  if (!renderer) {
    std::fprintf(stderr, "throng: cannot render off-screen: %s\n", error.c_str());
    return 1;
  }
  engine::World world;
  if (!ApplyCrowdOption(world, options)) return 1;
  renderer->Attach(world);
  play.Attach(world, options);
  if (!engine::SceneManager::LoadScene(options.scene)) return 1;
  // A replay whose End() is 600 runs 600 frames unless a frame count was given. A count of 0 is
  // raised to 1, so a frame has been run before the pixels are read.
  const int frames =
      std::max(play.Replaying() && !options.framesGiven ? static_cast<int>(play.End()) : options.frames, 1);
  std::unique_ptr<AutoplayBot> bot = options.autoplay ? std::make_unique<AutoplayBot>(world, options.shop) : nullptr;
  FrameReport report(world, options.frameReport, static_cast<uint64_t>(options.frameReportFrom), &renderer->Backend());
  for (int frame = 0; frame < frames; ++frame) {
    if (bot) bot->BeforeFrame();
    world.Frame(1.0 / 60.0);
    report.AfterFrame();
  }
  report.Print();
  // Read while the renderer is still attached to the world.
  const engine::Bitmap image = renderer->ReadPixels();
  renderer->Detach();
  if (!play.Finish(world)) return 1;
  if (!image.WritePng(options.screenshot, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  std::printf("throng: wrote %s (%dx%d, after %d frames of \"%s\", drawn by %s)\n", options.screenshot.c_str(),
              options.width, options.height, frames, options.scene.c_str(), renderer->DeviceName().c_str());
  return 0;
}
