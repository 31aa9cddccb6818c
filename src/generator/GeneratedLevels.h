#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generator/LevelGenerator.h"

/// The levels the game plays past the shipped ones. Each is generated from
/// kSeed; with a proof set, a level is handed out only once it passes it, and
/// a level that fails is made again from the next seed (kSeed + 1, + 2, ...).
class GeneratedLevels {
 public:
  static constexpr uint64_t kSeed = 1;
  /// Seeds tried for one number before it is given up on.
  static constexpr int kAttempts = 12;

  struct Verdict {
    bool passed = false;
    std::string summary;  // what the proof saw, for the log
    int team = 0;         // the bot's team at its win
    int teamMax = 0;      // and the characters there were
  };
  /// Plays a level's text and judges it.
  using Proof = std::function<Verdict(int number, const std::string& text)>;
  /// Judges candidates for one number side by side, in order: the verdicts up
  /// to and including the first that passes (the later ones need not finish).
  using Proofs = std::function<std::vector<Verdict>(int number, const std::vector<std::string>& texts)>;

  struct Level {
    std::string text;
    uint64_t seed = kSeed;
    int regenerations = 0;
    Verdict verdict;
  };

  /// Proves every level from now on, one seed at a time; an empty proof hands them out unproven.
  static void SetProof(Proof proof);
  /// Proves every level from now on, `sideBySide` seeds at once; the seed
  /// handed out is the first that passes, as one at a time would find it.
  /// Proofs that touch nothing of this process (they play in processes of
  /// their own) may run `besideTheGame`, on a thread of their own: Prepare
  /// then proves a level while another is played.
  static void SetProofs(Proofs proofs, int sideBySide, bool besideTheGame);
  /// Starts proving level `number` beside the game, so that Get finds it
  /// ready; nothing when the proofs may not run beside the game, or the level
  /// is made or being made.
  static void Prepare(int number);
  /// Level `number`, made (and proven) once per process; throws LoadError when
  /// the pieces are bad or no seed gives a level that passes.
  static const Level& Get(int number);
  /// Makes `text` level `number` for this process, unproven (a level proven elsewhere, or a chain a test chose).
  static void Offer(int number, std::string text);
  /// The generator over the shipped pieces (loaded once).
  static const LevelGenerator& Generator();
  /// Forgets the levels made so far (after the pieces or the proof changed).
  static void Forget();

 private:
  struct Proving {
    Proofs proofs;
    int sideBySide = 1;
    bool besideTheGame = false;
  };
  static Proving& TheProof();
  static std::map<int, Level>& Made();
  static std::shared_ptr<LevelGenerator>& TheGenerator();
};
