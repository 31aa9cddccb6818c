/*
 * Steps a level frame by frame without a person playing, and judges a generated one by two such
 * plays. Prove registers the text first, then forks the straight hold so that its copy inherits
 * the level, plays the bot in this process, and joins the copy only once the bot has won. Both
 * plays start from seed 1.
 */
#include "proof/LevelProof.h"

#include <limits>

#include "autoplay/AutoplayBot.h"
#include "crowd/CrowdMoveController.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "probes/StraightHold.h"
#include "proof/ForkedPlay.h"

namespace LevelProof {

namespace {
constexpr double kFrameTime = 1.0 / 60.0;

std::string Describe(const Play& play) {
  if (!play.ended) return "stuck";
  return std::string(play.result.won ? "won" : "lost") + " with team " + std::to_string(play.result.team) + "/" +
         std::to_string(play.result.teamMax);
}
}  // namespace

Play PlayLevel(int number, std::unique_ptr<CrowdSteering> steering, double limit, uint64_t seed, bool giveUpWhenStuck) {
  engine::Prefs::SetInt("Level", number);
  engine::Random::InitState(seed);
  engine::World world;
  Play play;
  // A scene that does not load gives a play that has not ended, so it reads as "stuck" and not
  // won.
  if (!engine::SceneManager::LoadScene("GameScene")) return play;
  AutoplayBot bot(world, false, std::move(steering));
  float furthest = -std::numeric_limits<float>::infinity();
  double lastProgress = 0;
  while (bot.Watcher().Results().empty() && world.Clock().time < limit) {
    bot.BeforeFrame();
    world.Frame(kFrameTime);
    // A crowd that stands fighting in the arena is not stuck.
    const GameData* game = GameData::Instance();
    if (!giveUpWhenStuck || !game || game->_gameStage != GameStage::stage1) continue;
    const auto* anchor = world.FindObjectOfType<CrowdMoveController>();
    const float z = anchor ? anchor->GetTransform().Position().z : furthest;
    // Progress is measured from the furthest point, so jitter does not count but a slow creep adds
    // up: from 10.0, reaching 10.05 changes nothing, while 10.11 restarts the stuck time. A
    // missing anchor counts as standing still.
    if (z > furthest + 0.1f) {
      furthest = z;
      lastProgress = world.Clock().time;
    } else if (world.Clock().time - lastProgress > kStuckTime) {
      break;
    }
  }
  play.ended = !bot.Watcher().Results().empty();
  if (play.ended) play.result = bot.Watcher().Results().front();
  return play;
}

GeneratedLevels::Verdict Prove(int number, const std::string& text) {
  GeneratedLevels::Offer(number, text);
  // The straight hold plays in a copy of the process meanwhile, so the proof
  // takes about as long as the bot's play alone.
  ForkedPlay straightPlay(
      [number] { return PlayLevel(number, std::make_unique<StraightHold>(), kPlayLimit, 1, true); });
  const Play bot = PlayLevel(number, nullptr);
  GeneratedLevels::Verdict verdict;
  verdict.summary = "bot " + Describe(bot);
  // Returning here destroys straightPlay, which kills the copy still playing.
  if (!bot.Won()) return verdict;  // the straight hold's play is not needed
  verdict.team = bot.result.team;
  verdict.teamMax = bot.result.teamMax;
  const Play straight = straightPlay.Join();
  verdict.summary += ", straight hold " + Describe(straight);
  // Stuck, out of time and lost all count as not won, so each of them passes the level.
  verdict.passed = !straight.Won();
  return verdict;
}

}  // namespace LevelProof
