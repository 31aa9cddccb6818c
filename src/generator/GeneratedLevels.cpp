#include "generator/GeneratedLevels.h"

#include "engine/platform/Log.h"
#include "engine/scene/LoadError.h"

GeneratedLevels::Proof& GeneratedLevels::TheProof() {
  static Proof proof;
  return proof;
}

std::map<int, GeneratedLevels::Level>& GeneratedLevels::Made() {
  static std::map<int, Level> made;
  return made;
}

std::unique_ptr<LevelGenerator>& GeneratedLevels::TheGenerator() {
  static std::unique_ptr<LevelGenerator> generator;
  return generator;
}

void GeneratedLevels::SetProof(Proof proof) {
  TheProof() = std::move(proof);
  Made().clear();
}

void GeneratedLevels::Offer(int number, std::string text) {
  Level level;
  level.text = std::move(text);
  Made()[number] = std::move(level);
}

void GeneratedLevels::Forget() {
  Made().clear();
  TheGenerator().reset();
}

const LevelGenerator& GeneratedLevels::Generator() {
  if (!TheGenerator()) TheGenerator() = std::make_unique<LevelGenerator>(PieceCatalog::Load());
  return *TheGenerator();
}

const GeneratedLevels::Level& GeneratedLevels::Get(int number) {
  if (auto it = Made().find(number); it != Made().end()) return it->second;
  const LevelGenerator& generator = Generator();
  const Proof& proof = TheProof();
  std::string failures;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Level level;
    level.seed = kSeed + static_cast<uint64_t>(attempt);
    level.regenerations = attempt;
    level.text = generator.Generate(level.seed, number);
    if (!proof) return Made()[number] = std::move(level);
    level.verdict = proof(number, level.text);
    const Verdict& verdict = level.verdict;
    if (verdict.passed) {
      engine::Log::Info("generated level " + std::to_string(number) + ": seed " + std::to_string(level.seed) + ", " +
                        std::to_string(attempt) + " regenerations, " + verdict.summary);
      return Made()[number] = std::move(level);
    }
    engine::Log::Info("generated level " + std::to_string(number) + ": seed " + std::to_string(level.seed) +
                      " fails its proof (" + verdict.summary + "), made again from the next seed");
    failures += (failures.empty() ? "" : "; ") + verdict.summary;
    Made().erase(number);  // the proof may have offered the failed text
  }
  throw engine::LoadError("generated level " + std::to_string(number), "",
                          "no seed from " + std::to_string(kSeed) + " to " + std::to_string(kSeed + kAttempts - 1) +
                              " gives a level that passes its proof: " + failures);
}
