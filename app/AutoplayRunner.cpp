/*
 * Plays levels with the bot in a headless session until the wanted number of results is in, or
 * until too much game time passes without one. Each step pairs the bot's BeforeFrame with one
 * session frame, and results are read from the bot's watcher as they appear. The summary is
 * printed next, and the sound mix and the recording are finished last. The exit code is 0 only
 * when the wins reach the target and neither of those two fails.
 */
#include "AutoplayRunner.h"

#include <cstdio>
#include <string>

#include "HeadlessSession.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "autoplay/AutoplayBot.h"
#include "digest/GameStateDigest.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/LevelContainer.h"
#include "shop/Shop.h"

namespace {
// After the last result, time for its screen to bank the money and load on.
constexpr double kWindDown = 15.0;
}  // namespace

int RunAutoplay(const Options& options, RecordedPlay& play) {
  HeadlessSession session(options, play);
  if (!session.Start()) return 1;
  engine::World& world = session.World();
  AutoplayBot bot(world, options.shop);
  session.Frame();
  const auto* container = world.FindObjectOfType<LevelContainer>();
  const int shipped = container ? static_cast<int>(container->Levels.size()) : 0;
  // A given --levels wins over the scene's own count, which is 0 when no container is found.
  const size_t target = static_cast<size_t>(options.levels > 0 ? options.levels : shipped);
  if (target == 0) {
    std::fprintf(stderr, "throng: the scene \"%s\" has no levels to play\n", options.scene.c_str());
    return 1;
  }
  play.SetLevels(static_cast<int>(target));

  // The loop below relies on this list growing while levels end; printed marks how far it has been
  // told.
  const auto& results = bot.Watcher().Results();
  size_t printed = 0;
  double lastEnd = world.Clock().time;
  bool stuck = false;
  while (printed < target) {
    bot.BeforeFrame();
    session.Frame();
    for (; printed < results.size() && printed < target; ++printed) {
      std::printf("%s\n", LevelResultWatcher::Describe(results[printed]).c_str());
      std::fflush(stdout);
      lastEnd = world.Clock().time;
    }
    // Measured in game time from the last printed result, so the limit applies to each level anew
    // and not to the run.
    if (world.Clock().time - lastEnd > LevelResultWatcher::kLevelTimeLimit) {
      std::printf("%s\n", LevelResultWatcher::DescribeStuck().c_str());
      stuck = true;
      break;
    }
  }
  if (!stuck) {
    // Let the last result screen bank its money and load the next level.
    auto& scenes = world.GetSystem<engine::SceneSystem>();
    const int loads = scenes.LoadCount();
    // Ends early at the next scene load; at 1/60 s a frame, 15 s comes to about 900 frames.
    for (double waited = 0; waited < kWindDown && scenes.LoadCount() == loads; waited += HeadlessSession::kFrameTime) {
      bot.BeforeFrame();
      session.Frame();
    }
  }
  if (options.shop) {
    std::string line = "shop:";
    for (UpgradeId id : kUpgrades) {
      const ShopCatalog::Upgrade& upgrade = ShopCatalog::Shipped().Get(id);
      line += " " + upgrade.name + " " + std::to_string(Shop::Level(id)) + "/" + std::to_string(upgrade.Cap()) + ",";
    }
    std::printf("%s money left %d\n", line.c_str(), engine::Prefs::GetInt("Money"));
  }
  session.Report().Print();
  int won = 0;
  // Levels never reached count as not won: stuck after 3 wins of 5 gives "won 3/5" and exit code
  // 1.
  for (size_t i = 0; i < printed; ++i) won += results[i].won ? 1 : 0;
  std::printf("won %d/%zu\n", won, target);
  std::printf("%s\n", GameStateLine(world).c_str());
  // Without --data-dir the run's folder is a scratch one, gone at exit.
  if (!options.dataDir.empty()) {
    std::fprintf(stderr, "throng: progress and analytics are in %s\n", engine::DataDirectory::Get().c_str());
  }
  if (!session.Audio().Finish()) return 1;
  if (!play.Finish(world)) return 1;
  return won == static_cast<int>(target) ? 0 : 1;
}
