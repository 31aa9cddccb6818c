// throng: the game. Starts the first scene and drives the frame loop.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AssetsFolder.h"
#include "AutoplayRunner.h"
#include "DataFolderLock.h"
#include "GenerateRunner.h"
#include "HeadlessSession.h"
#include "Options.h"
#include "OutputFiles.h"
#include "ProbeRunner.h"
#include "ProofProcess.h"
#include "ProveRunner.h"
#include "RecordedPlay.h"
#include "ReplayRunner.h"
#include "ScratchFolder.h"
#include "ScreenshotRunner.h"
#include "SoakRunner.h"
#include "WindowRunner.h"
#include "digest/GameStateDigest.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Excerpt.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/Version.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/GameSettings.h"
#include "game/GameStateController.h"
#include "generator/GeneratedLevels.h"
#include "validate/LevelValidator.h"
#include "validate/ShopValidator.h"

namespace {

// Reached only when a frame count was given and neither the bot, a probe, a soak nor a replay
// takes the run, so `options.frames` is the player's own number.
int RunHeadless(const Options& options, RecordedPlay& play) {
  HeadlessSession session(options, play);
  if (!session.Start()) return 1;
  engine::World& world = session.World();
  for (int frame = 0; frame < options.frames; ++frame) session.Frame();
  session.Report().Print();
  if (!session.Audio().Finish()) return 1;

  // Either object may be absent from the scene; the line then shows money 0 or state "none". The
  // level is a static member and needs no object.
  auto* controller = world.FindObjectOfType<Tallow::Game::GameStateController>();
  auto* data = world.FindObjectOfType<GameData>();
  std::printf("throng: headless run of %d frames in \"%s\" without input: level %d, money %d, state %s\n",
              options.frames, options.scene.c_str(), GameData::Level, data ? data->totalMoney : 0,
              controller ? Tallow::Game::ToString(controller->State()) : "none");
  std::printf("%s\n", GameStateLine(world).c_str());
  return play.Finish(world) ? 0 : 1;
}

/// The scene to start in must be in the build list, found out before anything is stored.
bool CheckStartScene(const Options& options, const RecordedPlay& play, std::string& error) {
  // Kept apart from `error` so that a build list that cannot be read is reported as such, not as a
  // scene missing from it.
  std::string problem;
  const std::vector<std::string> scenes = engine::SceneSystem::ReadBuildList(problem);
  if (!problem.empty()) {
    error = problem;
    return false;
  }
  if (std::find(scenes.begin(), scenes.end(), options.scene) != scenes.end()) return true;
  // Names where the scene came from: the recording's own field when a replay runs without --scene,
  // the option otherwise.
  const std::string where = play.Replaying() && !options.sceneGiven ? play.SceneSource() + ": field scene" : "--scene";
  error = where + ": '" + engine::Excerpt(options.scene) + "' is not a scene of scenes/build.json";
  return false;
}

// Settles what a run depends on in a fixed order (options, recording, assets, start scene, data
// folder, stored level) and then hands over to one runner. Problems found during this setup return
// 2; after that the runner's exit code is passed on.
int Run(int argc, char** argv) {
  std::string error;
  std::optional<Options> options = Options::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "throng: %s\n%s", error.c_str(), Options::Usage());
    return 2;
  }
  RecordedPlay play;
  if (!play.Open(*options, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Options::Usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", engine::Version::Text().c_str());
    return 0;
  }
  engine::Log::SetEcho(options->verbose);
  std::string assetsProblem;
  const std::optional<std::filesystem::path> assets =
      AssetsFolder::Find(options->assetsDir, AssetsFolder::Executable(), assetsProblem);
  if (!assets) {
    std::fprintf(stderr, "throng: %s\n", assetsProblem.c_str());
    return 2;
  }
  // Goes to stderr, so the problems that a validation prints to stdout stay free of it.
  std::fprintf(stderr, "throng: assets from %s\n", assets->c_str());
  engine::Assets::SetRoot(*assets);
  // Generating and validating both return before a data folder is chosen or locked.
  if (options->generate > 0) return RunGenerate(*options);
  if (!options->validate.empty()) {
    // A file named shop.json is a shop catalog; every other file is a level.
    std::vector<std::string> levels, problems;
    // Levels are gathered and checked in one call after the loop, while shop catalogs are checked
    // at once. For "a.json shop.json b.json" the shop's problems are therefore listed before those
    // of a.json and b.json.
    for (const std::string& file : options->validate) {
      if (std::filesystem::path(file).filename() == "shop.json") {
        for (std::string& problem : ValidateShop(file)) problems.push_back(std::move(problem));
      } else {
        levels.push_back(file);
      }
    }
    if (!levels.empty()) {
      for (std::string& problem : ValidateLevels(levels)) problems.push_back(std::move(problem));
    }
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) std::printf("throng: %zu file(s) valid\n", options->validate.size());
    return problems.empty() ? 0 : 1;
  }
  // Checked before a scratch folder is made or the data folder locked, so a mistyped scene leaves
  // nothing behind.
  if (!CheckStartScene(*options, play, error) || !CheckOutputFiles(*options, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  if (!options->dataDir.empty()) engine::DataDirectory::Set(options->dataDir);
  engine::Random::InitState(options->seed);
  if (options->threads > 0) engine::JobSystem::SetSharedThreads(options->threads);
  const bool offscreen = !options->screenshot.empty();
  const bool probing = !options->probe.empty();
  const bool proving = options->prove > 0;
  // The special modes rule a window out. Otherwise one is used when asked for, even with no
  // display set, or when a display is found. With neither, the run is headless.
  const bool windowed =
      !offscreen && !probing && !proving && !options->soak && !options->headless && (options->window || HasDisplay());
  if (options->stateEvery > 0 && (offscreen || windowed || options->soak > 0)) {
    std::fprintf(stderr, "throng: --state-every is for headless runs (--autoplay, --replay, --frames)\n");
    return 2;
  }
  // Headless, the bot plays unless a plain run of some frames was asked for.
  const bool botPlays =
      options->autoplay || probing || proving || (!offscreen && !windowed && !options->soak && !options->framesGiven);
  // A chosen level (a replay's too), a bot run or a soak starts from a fresh data directory, so the stored
  // progress is left alone.
  const bool scratch = (options->level > 0 || botPlays || options->soak > 0) && options->dataDir.empty();
  // A scratch folder has a name that mkdtemp made unique, so it needs no lock. A lasting data
  // folder can be shared by two runs and must be locked first.
  if (scratch) {
    const std::optional<std::filesystem::path> folder = ScratchFolder::Make(error);
    if (!folder) {
      std::fprintf(stderr, "throng: %s\n", error.c_str());
      return 2;
    }
    engine::DataDirectory::Set(*folder);
  } else if (!DataFolderLock::Take(engine::DataDirectory::Get(), error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  // Has to follow the choice of data folder, since that decides where the level is stored. Level 0
  // leaves the stored one as it is.
  if (options->level > 0) engine::Prefs::SetInt("Level", options->level);
  GameSettings::SetMuted(options->mute);
  play.SetUpProgress();
  if (proving) {
    const int result = RunProve(*options);
    if (scratch) std::filesystem::remove_all(engine::DataDirectory::Get());
    return result;
  }
#ifndef __EMSCRIPTEN__
  // A generated level is offered only once a process of its own has proven it.
  // A page cannot start processes: the web build hands generated levels out unproven.
  GeneratedLevels::SetProofs(ProveInOwnProcesses, kProofsSideBySide, /*besideTheGame=*/true);
#endif
  // The order of the returns from here on settles which mode wins when several are asked for:
  // screenshot, window, soak, probe, replay, bot, plain headless run.
  if (offscreen) return RunScreenshot(*options, play);
  if (windowed) {
    const int result = RunWindowed(*options, play);
    // 3 means that the window could not be opened or drawn in. A run that asked for a window ends
    // with that code; one that only found a display goes on headless.
    if (result != 3 || options->window) return result;
    std::fprintf(stderr, "throng: no window here; running headless\n");
    // The bot plays instead, so it gets a scratch folder too.
    if (!scratch && !options->framesGiven && options->dataDir.empty()) {
      // A chosen level would already have brought a scratch folder or a given data folder, so
      // there is no level to store again in this new one.
      const std::optional<std::filesystem::path> folder = ScratchFolder::Make(error);
      if (!folder) {
        std::fprintf(stderr, "throng: %s\n", error.c_str());
        return 2;
      }
      engine::DataDirectory::Set(*folder);
      // Preferences may already be in use with the earlier folder by now, so the store is pointed
      // at the new folder's file as well.
      engine::PreferenceStore::UseFile(*folder / "prefs.json");
    }
  }
  // Nobody holds a controller in a headless run: starting SDL's controller support would only cost memory.
  engine::Haptics::SetRumbleEnabled(false);
  if (options->soak > 0) return RunSoak(*options);
  if (probing) return RunProbe(*options);
  if (play.Replaying()) return RunReplay(*options, play);
  // `botPlays` was worked out while a window was still expected, so it can be false after falling
  // back from one. The second test sends such a run to the bot unless a frame count was given.
  if (botPlays || !options->framesGiven) return RunAutoplay(*options, play);
  return RunHeadless(*options, play);
}

}  // namespace

int main(int argc, char** argv) {
  // The result is held back so that the folders go on every return path of Run, after its local
  // objects are destroyed. A killed run never gets here; its folder waits for the next Make.
  const int result = Run(argc, argv);
  ScratchFolder::RemoveMine();
  return result;
}
