/*
 * Drives a headless session with recorded input and reports the results it reaches. The watcher
 * observes before each frame and its new results are printed right after it. Once the input has
 * run its length, the summary and state line follow, then the sound and any new recording are
 * finished.
 */
#include "ReplayRunner.h"

#include <cstdio>

#include "HeadlessSession.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "digest/GameStateDigest.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Input.h"
#include "results/LevelResultWatcher.h"

int RunReplay(const Options& options, RecordedPlay& play) {
  // Comes before the session is built, so that its world starts with the recorded size.
  play.UseRecordedScreen();
  HeadlessSession session(options, play);
  if (!session.Start()) return 1;
  engine::World& world = session.World();
  LevelResultWatcher watcher(world);
  const uint64_t end = options.framesGiven ? static_cast<uint64_t>(options.frames) : play.End();
  size_t printed = 0;
  while (world.GetSystem<engine::InputSystem>().ReplayedFrames() < end) {
    watcher.Observe();
    session.Frame();
    // `printed` marks how far the list has been shown, so each result appears once even if a frame
    // adds several.
    for (; printed < watcher.Results().size(); ++printed) {
      std::printf("%s\n", LevelResultWatcher::Describe(watcher.Results()[printed]).c_str());
      std::fflush(stdout);
    }
  }
  // A bot run stops short of its levels only when it gives up on one.
  if (!options.framesGiven && play.Levels() > 0 && printed < static_cast<size_t>(play.Levels())) {
    std::printf("%s\n", LevelResultWatcher::DescribeStuck().c_str());
  }
  session.Report().Print();
  // A bot run recorded for 5 levels with 4 wins prints "won 4/5" and exits with 1. Other
  // recordings are counted against the results reached, and losses there do not change the exit
  // status.
  const int levels = play.Levels() > 0 ? play.Levels() : static_cast<int>(printed);
  std::printf("won %d/%d\n", watcher.Won(), levels);
  std::printf("%s\n", GameStateLine(world).c_str());
  // Without --data-dir the run's folder is a scratch one, gone at exit.
  if (!options.dataDir.empty()) {
    std::fprintf(stderr, "throng: progress and analytics are in %s\n", engine::DataDirectory::Get().c_str());
  }
  if (!session.Audio().Finish()) return 1;
  if (!play.Finish(world)) return 1;
  return play.Levels() > 0 && watcher.Won() < play.Levels() ? 1 : 0;
}
