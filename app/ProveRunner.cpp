/*
 * Makes and proves a range of generated levels, timing each one, then lets careless players try
 * it. RunProve collects the figures in one Band per 20 levels, and PrintBands turns these into a
 * table of averages at the end. With a level file it takes the other path: JudgeFile proves that
 * one text and prints a verdict. ProveInOwnProcesses starts this executable on that second path,
 * so a run over a range relies on JudgeFile's output and exit status for its own proofs.
 */
#include "ProveRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ProofProcess.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "generator/GeneratedLevels.h"
#include "probes/CarelessPlayer.h"
#include "proof/LevelProof.h"

namespace {

constexpr int kBand = 20;
constexpr int kCarelessSeeds = 5;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of this process and the copies it waited for, which other
// work on a busy machine does not inflate.
double CpuMilliseconds() {
  double total = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    ::getrusage(who, &usage);
    // 2 s and 500000 µs make 2500 ms.
    for (const timeval& time : {usage.ru_utime, usage.ru_stime}) total += time.tv_sec * 1000.0 + time.tv_usec / 1000.0;
  }
  return total;
}

// Holds sums over the band's levels, apart from the two slowest values, which are maxima.
// PrintBands divides by `levels`, so a band with none must not reach it.
struct Band {
  int first = 0, last = 0, levels = 0;
  double generation = 0, making = 0, slowest = 0, cpu = 0, slowestCpu = 0;  // ms
  int regenerations = 0, kept = 0, characters = 0, carelessWon = 0, carelessPlayed = 0;
};

// Exits with 2 when the file cannot be read, which sets that apart from a failed proof's 1.
int JudgeFile(const Options& options) {
  std::string text;
  try {
    text = engine::Assets::ReadFile(options.levelFile, options.levelFile);
  } catch (const engine::LoadError& error) {
    std::fprintf(stderr, "throng: %s\n", error.what());
    return 2;
  }
  const GeneratedLevels::Verdict verdict = LevelProof::Prove(options.prove, text);
  // ProofProcess.cpp reads this line back: the first word must agree with the exit status, and
  // what follows the first space becomes the summary. A change of format has to be made in both
  // places.
  std::printf("%s %s\n", verdict.passed ? "passed" : "failed", verdict.summary.c_str());
  return verdict.passed ? 0 : 1;
}

void PrintBands(const std::vector<Band>& bands) {
  std::printf(
      "\n| levels | generation ms | make and prove ms (slowest) | processor ms (slowest) | regenerations | bot's team "
      "kept | careless won |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Band& band : bands) {
    std::printf("| %d-%d | %.1f | %.0f (%.0f) | %.0f (%.0f) | %d | %d/%d | %d/%d (%.0f %%) |\n", band.first, band.last,
                band.generation / band.levels, band.making / band.levels, band.slowest, band.cpu / band.levels,
                band.slowestCpu, band.regenerations, band.kept, band.characters, band.carelessWon, band.carelessPlayed,
                100.0 * band.carelessWon / std::max(1, band.carelessPlayed));
  }
}

}  // namespace

int RunProve(const Options& options) {
  if (!options.levelFile.empty()) return JudgeFile(options);
  const int seeds = options.seeds > 0 ? options.seeds : kCarelessSeeds;
  // --prove 21 --levels 3 ends at 23; without --levels only level 21 is done.
  const int last = options.prove + std::max(1, options.levels) - 1;
  // As the game proves them: in processes of their own, seeds side by side. Not
  // ahead: the careless plays would prove the next level, and its time would go unmeasured.
  GeneratedLevels::SetProofs(ProveInOwnProcesses, kProofsSideBySide, /*besideTheGame=*/false);
  std::vector<Band> bands;
  int failed = 0;
  for (int number = options.prove; number <= last; ++number) {
    // Rounds down to the start of the band, counted from kFirstLevel. Were that 21, level 45 would
    // give 45 - 24 % 20 = 41.
    const int bandFirst = number - (number - LevelGenerator::kFirstLevel) % kBand;
    if (bands.empty() || bands.back().first != bandFirst) bands.push_back({bandFirst, bandFirst - 1});
    // Taken after the push_back, which may move the bands and would leave an earlier reference
    // dangling.
    Band& band = bands.back();
    try {
      auto start = std::chrono::steady_clock::now();
      // The result is dropped; this call only times one generation by itself, outside the time
      // measured for Get.
      GeneratedLevels::Generator().Generate(GeneratedLevels::kSeed, number);
      const double generation = MillisecondsSince(start);
      start = std::chrono::steady_clock::now();
      // The proof processes are waited for, stopped ones included, before ProveInOwnProcesses
      // returns, so their processor time shows up in the second reading.
      const double cpuStart = CpuMilliseconds();
      const GeneratedLevels::Level& level = GeneratedLevels::Get(number);
      const double making = MillisecondsSince(start);
      const double cpu = CpuMilliseconds() - cpuStart;
      int won = 0;
      for (int seed = 1; seed <= seeds; ++seed) {
        const auto play = LevelProof::PlayLevel(number, std::make_unique<CarelessPlayer>(static_cast<uint64_t>(seed)),
                                                LevelProof::kPlayLimit, static_cast<uint64_t>(seed));
        won += play.Won() ? 1 : 0;
      }
      std::printf(
          "level %d: seed %llu, %d regenerations, made and proven in %.0f ms (processor %.0f ms; generation %.1f ms), "
          "%s, careless won %d/%d\n",
          number, static_cast<unsigned long long>(level.seed), level.regenerations, making, cpu, generation,
          level.verdict.summary.c_str(), won, seeds);
      std::fflush(stdout);
      // The band is changed only after the last step that can throw a LoadError, so a level that
      // fails leaves no partial figures in the averages.
      band.last = number;
      ++band.levels;
      band.generation += generation;
      band.making += making;
      band.slowest = std::max(band.slowest, making);
      band.cpu += cpu;
      band.slowestCpu = std::max(band.slowestCpu, cpu);
      band.regenerations += level.regenerations;
      band.kept += level.verdict.team;
      band.characters += level.verdict.teamMax;
      band.carelessWon += won;
      band.carelessPlayed += seeds;
    } catch (const engine::LoadError& error) {
      std::printf("level %d: %s\n", number, error.what());
      ++failed;
    }
  }
  // A band whose levels all failed still has its entry, and PrintBands would divide by its zero
  // count.
  bands.erase(std::remove_if(bands.begin(), bands.end(), [](const Band& band) { return band.levels == 0; }),
              bands.end());
  PrintBands(bands);
  // Only a LoadError counts as failed: one among ten levels prints "proven 9/10" and exits with 1.
  // Careless losses do not affect the exit status.
  std::printf("proven %d/%d\n", last - options.prove + 1 - failed, last - options.prove + 1);
  return failed == 0 ? 0 : 1;
}
