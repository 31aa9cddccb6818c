#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Command-line flags of the throng executable.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool verbose = false;
  int frames = 600;  // headless run length
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string assetsDir;
  std::string dataDir;
  std::string scene = "GameScene";
  bool sceneGiven = false;

  // Window and screenshots.
  bool window = false;       // insist on a window even where none seems possible
  bool framesGiven = false;  // --frames was given (a windowed run then stops after them)
  std::string screenshot;    // render off-screen and write this PNG
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size was given (it then wins over the remembered window size)
  int level = 0;           // 0: the stored level

  // Autoplay and tools.
  bool autoplay = false;
  bool shop = false;
  int levels = 0;  // levels to play; 0: every shipped level
  int crowd = 0;   // team members added to every level
  std::vector<std::string> validate;
  int soak = 0;       // scene reloads of a soak run
  std::string probe;  // "leak", "straight" or "careless": play every chosen level that way
  int generate = 0;   // write generated level N to `out` and stop
  std::string out;
  int prove = 0;          // prove generated levels from N on (--levels of them), or the level in `levelFile` as N
  std::string levelFile;  // with prove: the level's text
  int seeds = 0;          // runs of each level a probe makes; 0: the probe's own number

  // Sound.
  std::string audioOut;  // headless: write the offline mix here
  bool mute = false;     // silent run; the stored setting is kept
  // Recorded plays.
  std::string record;               // write the play's input into this file
  std::string replay;               // feed this recording's input in instead of the live one
  int stateEvery = 0;               // headless: print the state digest every N frames (0: only at the end)
  bool frameReport = false;         // print the wall time of the frame's parts over 361 frames
  long long frameReportFrom = 120;  // the first frame of the report's window
  int threads = 0;                  // threads sharing the per-character work; 0: the job system's default

  /// Parses argv; on a bad flag returns nothing and fills `error`.
  static std::optional<Options> Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};
