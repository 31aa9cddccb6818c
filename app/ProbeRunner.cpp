/*
 * Measures levels by playing them headless under scripted steering and printing what came of it.
 * RunProbe counts the levels in a session of its own, turns the flags into a range of levels and
 * hands that to one of three probes. The probes get each play from PlayLevel, which builds a new
 * session and returns a Run, and they differ in the steering they pass, the time limit and what
 * they add up. Leak and careless repeat a level with seeds counted from 1, while straight plays it
 * once.
 */
#include "ProbeRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "HeadlessSession.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "autoplay/AutoplayBot.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/LevelContainer.h"
#include "probes/CarelessPlayer.h"
#include "probes/FallCounter.h"
#include "probes/RestlessDrags.h"
#include "probes/StraightHold.h"

namespace {
// Game time a run may take, menu included; a level not ended by then is stuck.
constexpr double kPlayLimit = 120.0;
// Restless drags rarely end a level; this long shows where the floor leaks.
constexpr double kLeakLimit = 40.0;
// Runs per level when --seeds is 0. For the leak probe, 24 seeds give 12 random drags and 12 along
// a wall.
constexpr int kLeakSeeds = 24;
constexpr int kCarelessSeeds = 20;

// `result` means something only when `ended` is true. A session that fails to start leaves the
// defaults: not ended, 0 s played and no falls, so the leak probe counts nothing for it.
struct Run {
  bool ended = false;  // the level reached a result within the limit
  LevelResultWatcher::LevelResult result;
  double played = 0;  // game time the run took
  std::vector<FallCounter::Fall> falls;
};

// Takes over `steering` and plays until the first result or until the game clock reaches `limit`.
// The level and the random state are set before the session is built, so that its start already
// sees them.
Run PlayLevel(const Options& options, int level, std::unique_ptr<CrowdSteering> steering, double limit) {
  // Each run starts as a fresh game would, whatever ran before it.
  engine::Prefs::SetInt("Level", level);
  // This is the seed of the command line, the same for every run. The seeds the probes count
  // through reach only the steering, so they vary the player and not this starting state.
  engine::Random::InitState(options.seed);
  // Never opened, so it neither replays nor records.
  RecordedPlay play;
  HeadlessSession session(options, play);
  Run run;
  if (!session.Start()) return run;
  engine::World& world = session.World();
  AutoplayBot bot(world, false, std::move(steering));
  FallCounter falls(world);
  // The results are checked before each frame, so the loop stops at the first one and the bot does
  // not go on to another level.
  while (bot.Watcher().Results().empty() && world.Clock().time < limit) {
    bot.BeforeFrame();
    session.Frame();
    falls.Observe();
  }
  run.ended = !bot.Watcher().Results().empty();
  if (run.ended) run.result = bot.Watcher().Results().front();
  run.played = world.Clock().time;
  run.falls = falls.Falls();
  return run;
}

struct LevelCounts {
  int shipped = 0;  // the level templates
  int listed = 0;   // and the generated levels after them
};

// Returns zeros when the session does not start or the scene holds no LevelContainer, which
// RunProbe reports as a scene without levels. The session ends on return, before any probe builds
// its own.
LevelCounts CountLevels(const Options& options) {
  RecordedPlay play;
  HeadlessSession session(options, play);
  if (!session.Start()) return {};
  session.Frame();
  const auto* container = session.World().FindObjectOfType<LevelContainer>();
  if (!container) return {};
  return {static_cast<int>(container->Levels.size()), container->Count()};
}

int ProbeLeaks(const Options& options, int first, int last) {
  const int seeds = options.seeds > 0 ? options.seeds : kLeakSeeds;
  size_t total = 0;
  for (int level = first; level <= last; ++level) {
    size_t falls = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      // Odd seeds drag at random, even ones along a wall.
      auto drags = std::make_unique<RestlessDrags>(static_cast<uint64_t>(seed), seed % 2 == 0);
      // Read before the call below, because the steering is moved into PlayLevel and `drags` is
      // null afterwards.
      const std::string kind = drags->Describe();
      const Run run = PlayLevel(options, level, std::move(drags), kLeakLimit);
      for (const FallCounter::Fall& fall : run.falls) {
        std::printf("level %d: seed %d (%s): a character fell off the floor at x %.1f, z %.1f, %.1f s in\n", level,
                    seed, kind.c_str(), fall.where.x, fall.where.z, fall.time);
      }
      falls += run.falls.size();
    }
    std::printf("level %d: %d drags, %zu falls\n", level, seeds, falls);
    std::fflush(stdout);
    total += falls;
  }
  std::printf("leak: %zu falls in %d levels\n", total, last - first + 1);
  // A single fall in any run makes the whole probe fail.
  return total == 0 ? 0 : 1;
}

// Reports only: it returns 0 however many levels are lost or stuck.
int ProbeStraight(const Options& options, int first, int last) {
  int won = 0;
  for (int level = first; level <= last; ++level) {
    const Run run = PlayLevel(options, level, std::make_unique<StraightHold>(), kPlayLimit);
    if (run.ended) {
      std::printf("straight %s\n", LevelResultWatcher::Describe(run.result).c_str());
    } else {
      std::printf("straight level %d: stuck, no result after %.0f s\n", level, run.played);
    }
    std::fflush(stdout);
    won += run.ended && run.result.won ? 1 : 0;
  }
  std::printf("straight won %d/%d\n", won, last - first + 1);
  return 0;
}

// Lost and stuck runs count against the win rate but stay out of the team and time figures. With
// 20 seeds, 15 wins and 600 s over those wins, it prints "won 15/20" and "40.0 s a win".
int ProbeCareless(const Options& options, int first, int last) {
  const int seeds = options.seeds > 0 ? options.seeds : kCarelessSeeds;
  for (int level = first; level <= last; ++level) {
    int won = 0, kept = 0, characters = 0;
    double seconds = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      const Run run =
          PlayLevel(options, level, std::make_unique<CarelessPlayer>(static_cast<uint64_t>(seed)), kPlayLimit);
      if (!run.ended || !run.result.won) continue;
      ++won;
      kept += run.result.team;
      characters += run.result.teamMax;
      seconds += run.result.seconds;
    }
    // Without a win there is nothing to average, and the division below would be by zero.
    if (won > 0) {
      std::printf("careless level %d: won %d/%d, team kept %d/%d, %.1f s a win\n", level, won, seeds, kept, characters,
                  seconds / won);
    } else {
      std::printf("careless level %d: won 0/%d\n", level, seeds);
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int RunProbe(const Options& options) {
  const LevelCounts counts = CountLevels(options);
  if (counts.shipped == 0) {
    std::fprintf(stderr, "throng: the scene \"%s\" has no levels to probe\n", options.scene.c_str());
    return 1;
  }
  // With 10 shipped levels, --level 3 --levels 4 gives 3 to 6, --level 3 alone gives 3 to 10, and
  // --level 12 alone gives 12 to 12.
  const int first = options.level > 0 ? options.level : 1;
  // Without --levels: the shipped levels from the first, or the one generated level asked for.
  const int last = options.levels > 0 ? first + options.levels - 1 : std::max(first, counts.shipped);
  // Generated levels may be probed too, but only as far as the container lists them.
  if (last > counts.listed) {
    std::fprintf(stderr, "throng: levels %d to %d asked for, %d listed\n", first, last, counts.listed);
    return 2;
  }
  if (options.probe == "leak") return ProbeLeaks(options, first, last);
  if (options.probe == "straight") return ProbeStraight(options, first, last);
  return ProbeCareless(options, first, last);
}
