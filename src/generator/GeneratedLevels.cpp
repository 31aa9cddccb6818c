/*
 * Makes each generated level once per process and keeps it by number. Get returns a kept level, or
 * generates one and, when a proof is set, tries successive seeds in batches until a text passes.
 * Prepare may run the same search on another thread; its future waits in a second map until Get
 * collects it. The maps, the proof and the generator are function-local statics without a lock, so
 * their callers must stay on one thread; the worker uses only what it was given.
 */
#include "generator/GeneratedLevels.h"

#include <algorithm>
#include <future>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/scene/LoadError.h"

namespace {

/// What proving one number came to: the first level that passed, or why none
/// did, and the lines to log in their order.
struct Proven {
  std::optional<GeneratedLevels::Level> level;
  // Prove only collects these; Get logs them on its caller's thread, also when the proof ran on
  // another.
  std::vector<std::string> lines;
  std::string failures;
};

// Tries the seeds in batches: with `sideBySide` 5, attempts 0-4, 5-9 and 10-11. It must be at
// least 1 or the loop would not advance; SetProofs sees to that.
Proven Prove(int number, const LevelGenerator& generator, const GeneratedLevels::Proofs& proofs, int sideBySide) {
  Proven proven;
  const std::string name = "generated level " + std::to_string(number);
  for (int first = 0; first < GeneratedLevels::kAttempts; first += sideBySide) {
    std::vector<std::string> texts;
    for (int attempt = first; attempt < std::min(GeneratedLevels::kAttempts, first + sideBySide); ++attempt) {
      texts.push_back(generator.Generate(GeneratedLevels::kSeed + static_cast<uint64_t>(attempt), number));
    }
    std::vector<GeneratedLevels::Verdict> verdicts = proofs(number, texts);
    // There may be fewer verdicts than texts, since judging may stop at the first pass. Going
    // through them in order makes the lowest passing seed win, whichever proof finished first.
    for (size_t i = 0; i < verdicts.size() && i < texts.size(); ++i) {
      GeneratedLevels::Level level;
      level.regenerations = first + static_cast<int>(i);
      level.seed = GeneratedLevels::kSeed + static_cast<uint64_t>(level.regenerations);
      level.text = std::move(texts[i]);
      level.verdict = std::move(verdicts[i]);
      const GeneratedLevels::Verdict& verdict = level.verdict;
      if (verdict.passed) {
        proven.lines.push_back(name + ": seed " + std::to_string(level.seed) + ", " +
                               std::to_string(level.regenerations) + " regenerations, " + verdict.summary);
        proven.level = std::move(level);
        return proven;
      }
      proven.lines.push_back(name + ": seed " + std::to_string(level.seed) + " fails its proof (" + verdict.summary +
                             "), made again from the next seed");
      proven.failures += (proven.failures.empty() ? "" : "; ") + verdict.summary;
    }
  }
  return proven;
}

/// The levels being proven beside the game, by number.
std::map<int, std::future<Proven>>& Ahead() {
  static std::map<int, std::future<Proven>> ahead;
  return ahead;
}

}  // namespace

GeneratedLevels::Proving& GeneratedLevels::TheProof() {
  static Proving proving;
  return proving;
}

std::map<int, GeneratedLevels::Level>& GeneratedLevels::Made() {
  static std::map<int, Level> made;
  return made;
}

std::shared_ptr<LevelGenerator>& GeneratedLevels::TheGenerator() {
  static std::shared_ptr<LevelGenerator> generator;
  return generator;
}

void GeneratedLevels::SetProof(Proof proof) {
  Proofs proofs;
  if (proof) {
    // SetProofs is given a batch size of 1 below, so `texts` holds exactly one text here. An empty
    // proof is not wrapped, because Get takes empty `proofs` to mean unproven levels.
    proofs = [proof = std::move(proof)](int number, const std::vector<std::string>& texts) {
      return std::vector<Verdict>{proof(number, texts.front())};
    };
  }
  SetProofs(std::move(proofs), 1, false);
}

void GeneratedLevels::SetProofs(Proofs proofs, int sideBySide, bool besideTheGame) {
  Ahead().clear();  // waits for them: what they prove is judged by the old proof
  TheProof() = {std::move(proofs), std::max(1, sideBySide), besideTheGame};
  Made().clear();
}

void GeneratedLevels::Prepare(int number) {
  const Proving& proving = TheProof();
  if (!proving.proofs || !proving.besideTheGame) return;
  if (Made().count(number) != 0 || Ahead().count(number) != 0) return;
  std::shared_ptr<const LevelGenerator> generator;
  try {
    Generator();
    generator = TheGenerator();  // shared, so that it outlives the proof at the process's end
  } catch (const engine::LoadError&) {
    return;  // the pieces are bad: Get says so when the level is wanted
  }
  // The lambda copies the generator's pointer and the proof settings, so the thread reads none of
  // the shared statics. The future must be stored: one from std::async blocks in its destructor
  // until the work is done.
  Ahead()[number] = std::async(std::launch::async, [number, generator, proving] {
    return Prove(number, *generator, proving.proofs, proving.sideBySide);
  });
}

void GeneratedLevels::Offer(int number, std::string text) {
  Level level;
  level.text = std::move(text);
  // Replaces a level already made under this number. Its verdict stays at the default, not passed,
  // and Get returns it without running a proof.
  Made()[number] = std::move(level);
}

// Waits for running proofs, then ends every reference that Get or Generator handed out. The proof
// itself stays set, and the pieces are loaded again at the next use.
void GeneratedLevels::Forget() {
  Ahead().clear();
  Made().clear();
  TheGenerator().reset();
}

const LevelGenerator& GeneratedLevels::Generator() {
  // If loading throws, the pointer stays empty and the next call tries again.
  if (!TheGenerator()) TheGenerator() = std::make_shared<LevelGenerator>(PieceCatalog::Load());
  return *TheGenerator();
}

const GeneratedLevels::Level& GeneratedLevels::Get(int number) {
  // A std::map does not move its entries, so a returned reference outlives the making of other
  // levels.
  if (auto it = Made().find(number); it != Made().end()) return it->second;
  const LevelGenerator& generator = Generator();
  const Proving& proving = TheProof();
  if (!proving.proofs) {
    Level level;
    level.text = generator.Generate(level.seed, number);
    return Made()[number] = std::move(level);
  }
  Proven proven;
  if (auto ahead = Ahead().find(number); ahead != Ahead().end()) {
    // Blocks until the proof is finished. A future gives its result only once, so the entry is
    // erased afterwards.
    proven = ahead->second.get();
    Ahead().erase(ahead);
  } else {
    proven = Prove(number, generator, proving.proofs, proving.sideBySide);
  }
  Made().erase(number);  // the proof may have offered a text it judged
  for (const std::string& line : proven.lines) engine::Log::Info(line);
  if (proven.level) return Made()[number] = std::move(*proven.level);
  // Nothing is stored for a number that fails, so asking for it again repeats all the attempts.
  throw engine::LoadError("generated level " + std::to_string(number), "",
                          "no seed from " + std::to_string(kSeed) + " to " + std::to_string(kSeed + kAttempts - 1) +
                              " gives a level that passes its proof: " + proven.failures);
}
