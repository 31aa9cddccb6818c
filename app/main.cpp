// throng: the game. Starts the first scene and drives the frame loop.
#include <cstdio>

#include "Options.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/GameStateController.h"

namespace {

int RunHeadless(const Options& options) {
  engine::World world;
  if (!engine::SceneManager::LoadScene(options.scene)) return 1;
  constexpr double kFrameTime = 1.0 / 60.0;
  for (int frame = 0; frame < options.frames; ++frame) world.Frame(kFrameTime);

  auto* controller = world.FindObjectOfType<Tallow::Game::GameStateController>();
  auto* data = world.FindObjectOfType<GameData>();
  std::printf("throng: headless run of %d frames in \"%s\" (the game spine only so far): level %d, money %d, state %s\n",
              options.frames, options.scene.c_str(), GameData::Level, data ? data->totalMoney : 0,
              controller ? Tallow::Game::ToString(controller->State()) : "none");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = Options::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "throng: %s\n%s", error.c_str(), Options::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(Options::Usage(), stdout);
    return 0;
  }
  engine::Log::SetEcho(options->verbose);
  if (!options->assetsDir.empty()) engine::Assets::SetRoot(options->assetsDir);
  if (!options->dataDir.empty()) engine::DataDirectory::Set(options->dataDir);
  engine::Random::InitState(options->seed);
  return RunHeadless(*options);
}
