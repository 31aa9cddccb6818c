#include "generator/GeneratedLevels.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/LoadError.h"

GeneratedLevels::Proving& GeneratedLevels::TheProof() {
  static Proving proving;
  return proving;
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
  Proofs proofs;
  if (proof) {
    proofs = [proof = std::move(proof)](int number, const std::vector<std::string>& texts) {
      return std::vector<Verdict>{proof(number, texts.front())};
    };
  }
  SetProofs(std::move(proofs), 1);
}

void GeneratedLevels::SetProofs(Proofs proofs, int sideBySide) {
  TheProof() = {std::move(proofs), std::max(1, sideBySide)};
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
  const Proving& proving = TheProof();
  if (!proving.proofs) {
    Level level;
    level.text = generator.Generate(level.seed, number);
    return Made()[number] = std::move(level);
  }
  std::string failures;
  for (int first = 0; first < kAttempts; first += proving.sideBySide) {
    std::vector<std::string> texts;
    for (int attempt = first; attempt < std::min(kAttempts, first + proving.sideBySide); ++attempt) {
      texts.push_back(generator.Generate(kSeed + static_cast<uint64_t>(attempt), number));
    }
    std::vector<Verdict> verdicts = proving.proofs(number, texts);
    Made().erase(number);  // the proof may have offered a text it judged
    for (size_t i = 0; i < verdicts.size() && i < texts.size(); ++i) {
      Level level;
      level.regenerations = first + static_cast<int>(i);
      level.seed = kSeed + static_cast<uint64_t>(level.regenerations);
      level.text = std::move(texts[i]);
      level.verdict = std::move(verdicts[i]);
      const Verdict& verdict = level.verdict;
      if (verdict.passed) {
        engine::Log::Info("generated level " + std::to_string(number) + ": seed " + std::to_string(level.seed) + ", " +
                          std::to_string(level.regenerations) + " regenerations, " + verdict.summary);
        return Made()[number] = std::move(level);
      }
      engine::Log::Info("generated level " + std::to_string(number) + ": seed " + std::to_string(level.seed) +
                        " fails its proof (" + verdict.summary + "), made again from the next seed");
      failures += (failures.empty() ? "" : "; ") + verdict.summary;
    }
  }
  throw engine::LoadError("generated level " + std::to_string(number), "",
                          "no seed from " + std::to_string(kSeed) + " to " + std::to_string(kSeed + kAttempts - 1) +
                              " gives a level that passes its proof: " + failures);
}
