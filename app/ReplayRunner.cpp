#include "ReplayRunner.h"

#include <cstdio>

#include "AudioOutput.h"
#include "CrowdGrowth.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "StateTrace.h"
#include "digest/GameStateDigest.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "results/LevelResultWatcher.h"

int RunReplay(const Options& options, RecordedPlay& play) {
  play.UseRecordedScreen();
  engine::World world;
  AudioOutput audio(world, options, false);
  if (!ApplyCrowdOption(world, options)) return 1;
  play.Attach(world, options);
  const StateTrace trace(world, options.stateEvery);
  if (!engine::SceneManager::LoadScene(options.scene)) return 1;
  LevelResultWatcher watcher(world);
  const uint64_t end = options.framesGiven ? static_cast<uint64_t>(options.frames) : play.End();
  size_t printed = 0;
  while (world.GetSystem<engine::InputSystem>().ReplayedFrames() < end) {
    watcher.Observe();
    world.Frame(1.0 / 60.0);
    trace.AfterFrame();
    for (; printed < watcher.Results().size(); ++printed) {
      std::printf("%s\n", LevelResultWatcher::Describe(watcher.Results()[printed]).c_str());
      std::fflush(stdout);
    }
  }
  // A bot run stops short of its levels only when it gives up on one.
  if (!options.framesGiven && play.Levels() > 0 && printed < static_cast<size_t>(play.Levels())) {
    std::printf("%s\n", LevelResultWatcher::DescribeStuck(printed).c_str());
  }
  const int levels = play.Levels() > 0 ? play.Levels() : static_cast<int>(printed);
  std::printf("won %d/%d\n", watcher.Won(), levels);
  std::printf("%s\n", GameStateLine(world).c_str());
  std::fprintf(stderr, "throng: progress and analytics are in %s\n", engine::DataDirectory::Get().c_str());
  if (!audio.Finish()) return 1;
  if (!play.Finish(world)) return 1;
  return play.Levels() > 0 && watcher.Won() < play.Levels() ? 1 : 0;
}
