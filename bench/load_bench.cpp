// Loading a shipped level grown by many walls or many team members.
//   BM_LoadLevelGrown/walls/N    level 1 with N extra walls beside its route
//   BM_LoadLevelGrown/stacked/N  level 1 with N extra walls all at one spot (a hostile file)
//   BM_LoadLevelGrown/members/N  level 1 with N extra team members behind the crew
// One iteration is a whole load as the game does it after start-up: a fresh world,
// the level file's text parsed into a template, the game scene built, the level
// spawned, and the first frame run. The cost must grow linearly with N.
// Instruction counts (steadier than times on a shared machine): see load_bench_callgrind.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "crowd/Crew.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplateLoader.h"
#include "game/LevelContainer.h"

namespace {

constexpr double kStep = 0.02;
constexpr const char* kGameScene = "scenes/GameScene.json";
constexpr const char* kLevel = "levels/level01.json";
constexpr int kRepetitions = 3;

enum class Growth { walls, stacked, members };

/// Level 1's file with `count` extra walls or team members, as a level author would write them.
std::string GrownLevel(Growth growth, int count) {
  nlohmann::json level = nlohmann::json::parse(engine::Assets::ReadText(kLevel));
  nlohmann::json& children = level["children"];
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    const double column = i % side, row = i / side;
    if (growth != Growth::members) {
      const bool stacked = growth == Growth::stacked;
      children.push_back({{"template", "prefabs/wall.json"},
                          {"position", {20.0 + (stacked ? 0 : column * 1.5), 0.8, stacked ? 0 : row * 1.5}},
                          {"scale", {1, 1.6, 1}}});
      continue;
    }
    for (nlohmann::json& child : children) {
      if (child.value("id", "") != "crew") continue;
      const std::string id = "grown" + std::to_string(i);
      child["overrides"][""]["Crew"]["players"].push_back("@" + id);
      child["children"].push_back(
          {{"id", id},
           {"template", "prefabs/character_team.json"},
           {"position", {(column - side * 0.5) * 0.8, 0.0, -3.0 - row * 0.8}},
           {"overrides", {{"", {{"Player", {{"moveCrowd", "@crew/Anchor"}, {"distanceToUnrecruit", 1000}}}}}}}});
    }
  }
  return level.dump();
}

void UseScratchData() {
  static const std::filesystem::path directory = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "throng-load-bench";
    std::filesystem::remove_all(path);
    return path;
  }();
  engine::DataDirectory::Set(directory);
}

/// One whole load; the team's size once the level is up.
[[gnu::noinline]] int Load(const std::string& text) {
  engine::World world;
  engine::Prefs::SetInt("Level", 1);
  engine::GameObject* level = engine::TemplateLoader::ParseTemplate(world, text, "grown level");
  std::vector<const engine::GameObject*> roots;
  for (const auto& root : world.GetSystem<engine::TemplateLibrary>().GetScene(kGameScene)) roots.push_back(root.Get());
  world.InstantiateAll(roots);
  if (auto* container = world.FindObjectOfType<LevelContainer>())
    container->Levels = {engine::Prefab::FromObject(level)};
  world.Frame(kStep);
  const Crew* crew = world.FindObjectOfType<Crew>();
  return crew ? static_cast<int>(crew->players.size()) : 0;
}

// The measured load, apart from the warm-up one, so an instruction counter can count inside it only.
[[gnu::noinline]] int MeasuredLoad(const std::string& text) { return Load(text); }

void BM_LoadLevelGrown(benchmark::State& state, Growth growth) {
  UseScratchData();
  const int count = static_cast<int>(state.range(0));
  const std::string text = GrownLevel(growth, count);
  const int plain = Load(engine::Assets::ReadText(kLevel));
  for (auto _ : state) {
    const int team = MeasuredLoad(text);
    if (growth == Growth::members && team != plain + count) {
      state.SkipWithError("the grown crew did not come up whole");
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  engine::Haptics::SetRumbleEnabled(false);
  engine::Screen::SetSize(540, 960);
  benchmark::Initialize(&argc, argv);
  const auto configure = [](benchmark::internal::Benchmark* benchmark, std::vector<int64_t> counts) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
    for (int64_t count : counts) benchmark->Arg(count);
  };
  configure(benchmark::RegisterBenchmark("BM_LoadLevelGrown/walls", BM_LoadLevelGrown, Growth::walls), {10000, 40000});
  configure(benchmark::RegisterBenchmark("BM_LoadLevelGrown/stacked", BM_LoadLevelGrown, Growth::stacked),
            {10000, 40000});
  configure(benchmark::RegisterBenchmark("BM_LoadLevelGrown/members", BM_LoadLevelGrown, Growth::members), {250, 1000});
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nfastest repetition of each\n%-48s %10s %12s\n", "figure", "measured", "goal");
  const auto ratio = [&](const char* figure, const std::string& small, const std::string& large) {
    const double a = reporter.Milliseconds(small), b = reporter.Milliseconds(large);
    if (a > 0 && b > 0) std::printf("%-48s %6.0f → %.0f ms = %.2f× %12s\n", figure, a, b, b / a, "<= 4.8×");
  };
  ratio("load, 10,000 → 40,000 extra walls", "BM_LoadLevelGrown/walls/10000", "BM_LoadLevelGrown/walls/40000");
  ratio("load, 10,000 → 40,000 walls at one spot", "BM_LoadLevelGrown/stacked/10000",
        "BM_LoadLevelGrown/stacked/40000");
  ratio("load, 250 → 1,000 extra team members", "BM_LoadLevelGrown/members/250", "BM_LoadLevelGrown/members/1000");
  const double members1000 = reporter.Milliseconds("BM_LoadLevelGrown/members/1000");
  if (members1000 > 0) std::printf("%-48s %7.0f ms %12s\n", "load, 1,000 extra team members", members1000, "< 1000 ms");
  benchmark::Shutdown();
  return 0;
}
