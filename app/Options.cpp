/*
 * Turns the command line into an Options value, or into an error message and no value. Parse walks
 * the arguments once from left to right, each flag setting its own fields, with ParseNumber and
 * ParseSize checking the numeric ones. A repeated flag overwrites its earlier value, except
 * --validate, which adds to its list. Flags that exclude or need each other are checked after the
 * loop, so their order does not matter. Help and version only set a field, so a bad flag after
 * them still fails.
 */
#include "Options.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Budgets.h"
#include "record/RecordingHeader.h"

namespace {
// The most that --threads accepts; the smaller default named in the usage text is a separate
// limit.
constexpr int kMostThreads = 64;

// Reads a whole decimal number from min to max, both included, and leaves out untouched on
// failure. The entire text must be used up: "7" passes, while "7x", "7.5" and an empty text fail.
// Leading spaces and a sign are accepted, because strtoll takes them.
bool ParseNumber(const char* text, long long min, long long max, long long& out) {
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it, so a value left by an earlier call
  // would make a good number fail.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // When no digits are found, end stays at the start of the text; when something follows the
  // number, end points at it and not at the terminator.
  if (errno != 0 || end == text || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}
// Splits at the first 'x', so "1080x1920" gives 1080 and 1920. "1080" fails for want of an 'x',
// and "10x20x30" fails because "20x30" is not a number. The width and height are stored only when
// both halves pass, so a bad size never leaves half of itself behind.
bool ParseSize(const char* text, int& width, int& height) {
  const std::string_view size = text;
  const size_t x = size.find('x');
  if (x == std::string_view::npos) return false;
  // Copied into strings because strtoll needs a terminator; a view of the width would run on into
  // the 'x' and the height.
  const std::string w(size.substr(0, x));
  const std::string h(size.substr(x + 1));
  long long parsedWidth = 0, parsedHeight = 0;
  if (!ParseNumber(w.c_str(), 16, 8192, parsedWidth) || !ParseNumber(h.c_str(), 16, 8192, parsedHeight)) return false;
  width = static_cast<int>(parsedWidth);
  height = static_cast<int>(parsedHeight);
  return true;
}
}  // namespace

// The neighbouring literals join into one string. Defaults and limits are written out here as
// plain text, so a change to one of them in the code needs the same change here.
const char* Options::Usage() {
  return "usage: throng [flags]\n"
         "  --headless         run without a window (the default when there is no display)\n"
         "  --frames N         frames to run headless (default 600, at 60 frames per second)\n"
         "  --scene NAME       scene to start in (default GameScene)\n"
         "  --seed N           seed of the shared random generator (default 1)\n"
         "  --assets DIR       assets folder (default: ../share/throng beside the binary, else ./assets)\n"
         "  --data-dir DIR     where prefs.json and analytics go (default $XDG_DATA_HOME/throng)\n"
         "  --verbose          echo the game's debug log to stdout\n"
         "  --window           play in a window (the default where there is a display)\n"
         "  --screenshot FILE  render N frames off-screen (no display needed) and write the last as a PNG\n"
         "  --size WxH         window or screenshot size in pixels (default 540x960)\n"
         "  --level L          play level L (from a fresh data directory unless --data-dir is given)\n"
         "  --autoplay         a bot plays the levels through the touch screen, one result line per level\n"
         "  --levels K         with --autoplay or --probe: play K levels, then stop (default: every shipped level)\n"
         "  --shop             with --autoplay: in each level's menu the bot buys the cheapest upgrade it can afford, "
         "until none\n"
         "  --crowd N          add N team members to the crew at the start of every level\n"
         "  --validate FILE... check level files: exit 0 when all are valid, else 1 with a line per problem\n"
         "  --record FILE      write the play's input (pointer, keys, per frame) into FILE at the end of the run\n"
         "  --replay FILE      play a recording's input instead of the live one; its seed, level and scene\n"
         "                     unless given here; headless it prints the level results as --autoplay does\n"
         "  --state-every N    headless: print \"frame F state HASH\" after every Nth frame, to find where two runs "
         "part\n"
         "  --frame-report     headless or --screenshot: at the end print the wall time of each part of the frame\n"
         "                     over frames 120-480 (mean, p95, max in ms)\n"
         "  --frame-report-from F  the same over frames F to F+360\n"
         "  --threads N        threads sharing the per-character work (default: the machine's cores, at most 8);\n"
         "                     1 runs it in order on the main thread; every count plays alike\n"
         "  --soak N           reload the game scene N times with random drags; check for leaks, print the memory "
         "growth\n"
         "  --probe KIND       headless: play the chosen levels as a probe does and report: leak (restless drags,\n"
         "                     every fall off the floor; exit 1 on one), straight (one drag forward, held),\n"
         "                     careless (a sloppy player on the route, a win rate over the seeds)\n"
         "  --generate N       write generated level N (from the pieces in levels/pieces/) to the file --out names\n"
         "                     and stop; --seed S picks another seed (default 1, as the game plays)\n"
         "  --out FILE         with --generate: the level file to write\n"
         "  --prove N          headless: make and prove generated levels N, N+1, ... (--levels of them, default 1) as\n"
         "                     the game does (the bot wins, a straight hold loses), then play each carelessly\n"
         "                     (--seeds runs, default 5) and print a table per band of 20 levels\n"
         "  --level-file FILE  with --prove N: judge the level in FILE as level N instead (exit 0 when it passes)\n"
         "  --seeds N          with --probe or --prove: runs of each level (default: leak 24, careless 20, prove 5)\n"
         "  --audio-out FILE   write the game's sound, mixed in game time, to FILE (WAV) instead of a device, and\n"
         "                     every sound asked for, with its time, to FILE's name with .cues.txt\n"
         "  --mute             play without sound; the stored Sound setting is left as it is\n"
         "  --version          print the game's name and version\n"
         "  --help             this text\n";
}

std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Takes the next argument as this flag's value and moves i past it, so the loop does not read
    // it again as a flag. The argument is taken whatever it looks like, even when it begins with
    // dashes. At the end of the line it sets the error, and the caller only has to return.
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* text = nullptr;
    // Wide enough for each flag's range, so the bounds are checked before the value is narrowed to
    // an int.
    long long number = 0;
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag == "--frames") {
      if (!value(text)) return std::nullopt;
      // Zero is allowed here, unlike for most counts below. The upper bound comes from the
      // engine's budget and is repeated in the message from the same constant.
      if (!ParseNumber(text, 0, static_cast<long long>(engine::budget::kFrames), number)) {
        error = "--frames needs a whole number from 0 to " + std::to_string(engine::budget::kFrames);
        return std::nullopt;
      }
      options.frames = static_cast<int>(number);
      // Kept apart from the number, so that a typed 600 can be told from the default 600. The
      // size, seed and scene have such a mark as well.
      options.framesGiven = true;
    } else if (flag == "--window") {
      options.window = true;
    } else if (flag == "--screenshot") {
      if (!value(text)) return std::nullopt;
      options.screenshot = text;
    } else if (flag == "--size") {
      if (!value(text)) return std::nullopt;
      if (!ParseSize(text, options.width, options.height)) {
        error = "--size needs WIDTHxHEIGHT, each from 16 to 8192 (for example 1080x1920)";
        return std::nullopt;
      }
      options.sizeGiven = true;
    } else if (flag == "--level") {
      if (!value(text)) return std::nullopt;
      // The bound is the recording header's own constant, so a change there carries over to this
      // check and its message.
      if (!ParseNumber(text, 1, RecordingHeader::kMaxLevel, number)) {
        error = "--level needs a whole number from 1 to " + std::to_string(RecordingHeader::kMaxLevel);
        return std::nullopt;
      }
      options.level = static_cast<int>(number);
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--shop") {
      options.shop = true;
    } else if (flag == "--levels") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, 100000, number)) {
        error = "--levels needs a whole number from 1";
        return std::nullopt;
      }
      options.levels = static_cast<int>(number);
    } else if (flag == "--crowd") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, RecordingHeader::kMaxCrowd, number)) {
        error = "--crowd needs a whole number from 1 to " + std::to_string(RecordingHeader::kMaxCrowd);
        return std::nullopt;
      }
      options.crowd = static_cast<int>(number);
    } else if (flag == "--validate") {
      // Takes file names up to the next argument that starts with two dashes: "--validate a.json
      // b.json --mute" gives two files and leaves --mute for the next turn of the loop. A single
      // dash does not end the list.
      while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--")
        options.validate.emplace_back(argv[++i]);
      if (options.validate.empty()) {
        error = "--validate needs at least one level file";
        return std::nullopt;
      }
    } else if (flag == "--soak") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, 100000, number)) {
        error = "--soak needs a whole number from 1";
        return std::nullopt;
      }
      options.soak = static_cast<int>(number);
    } else if (flag == "--probe") {
      if (!value(text)) return std::nullopt;
      options.probe = text;
      // Other words are refused here, so a probe that is not empty is one of these three.
      if (options.probe != "leak" && options.probe != "straight" && options.probe != "careless") {
        error = "--probe needs leak, straight or careless";
        return std::nullopt;
      }
    } else if (flag == "--generate") {
      if (!value(text)) return std::nullopt;
      // A minimum of 1 keeps 0 free to mean "not given", which the checks after the loop rely on
      // for this and for --prove, --seeds, --soak and --crowd.
      if (!ParseNumber(text, 1, 100000, number)) {
        error = "--generate needs a level number from 1";
        return std::nullopt;
      }
      options.generate = static_cast<int>(number);
    } else if (flag == "--out") {
      if (!value(text)) return std::nullopt;
      options.out = text;
    } else if (flag == "--prove") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, 100000, number)) {
        error = "--prove needs a level number from 1";
        return std::nullopt;
      }
      options.prove = static_cast<int>(number);
    } else if (flag == "--level-file") {
      if (!value(text)) return std::nullopt;
      options.levelFile = text;
    } else if (flag == "--seeds") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, 100000, number)) {
        error = "--seeds needs a whole number from 1";
        return std::nullopt;
      }
      options.seeds = static_cast<int>(number);
    } else if (flag == "--seed") {
      if (!value(text)) return std::nullopt;
      // The parser works in signed 64-bit numbers, so the upper half of the seed type's range
      // cannot be given. Negative seeds are refused before the cast, which would turn them into
      // huge ones.
      if (!ParseNumber(text, 0, INT64_MAX, number)) {
        error = "--seed needs a whole number from 0";
        return std::nullopt;
      }
      options.seed = static_cast<uint64_t>(number);
      options.seedGiven = true;
    } else if (flag == "--scene") {
      if (!value(text)) return std::nullopt;
      options.scene = text;
      options.sceneGiven = true;
    } else if (flag == "--assets") {
      if (!value(text)) return std::nullopt;
      options.assetsDir = text;
    } else if (flag == "--audio-out") {
      if (!value(text)) return std::nullopt;
      options.audioOut = text;
    } else if (flag == "--mute") {
      options.mute = true;
    } else if (flag == "--record") {
      if (!value(text)) return std::nullopt;
      options.record = text;
    } else if (flag == "--replay") {
      if (!value(text)) return std::nullopt;
      options.replay = text;
    } else if (flag == "--frame-report") {
      options.frameReport = true;
    } else if (flag == "--frame-report-from") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 0, 100000000, number)) {
        error = "--frame-report-from needs a frame number from 0";
        return std::nullopt;
      }
      // Asking for a first frame switches the report on too, so --frame-report need not be given
      // beside it.
      options.frameReport = true;
      options.frameReportFrom = number;
    } else if (flag == "--threads") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, kMostThreads, number)) {
        error = "--threads needs a whole number from 1 to " + std::to_string(kMostThreads);
        return std::nullopt;
      }
      options.threads = static_cast<int>(number);
    } else if (flag == "--state-every") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 1, 100000000, number)) {
        error = "--state-every needs a whole number from 1";
        return std::nullopt;
      }
      options.stateEvery = static_cast<int>(number);
    } else if (flag == "--data-dir") {
      if (!value(text)) return std::nullopt;
      options.dataDir = text;
    } else {
      // A bare word ends up here as well, since arguments outside a flag's value or the --validate
      // list have no meaning.
      error = "unknown flag " + std::string(flag);
      return std::nullopt;
    }
  }
  // Both would supply the play's input. Only replaying is refused: --record together with
  // --autoplay passes.
  if (!options.replay.empty() && options.autoplay) {
    error = "--replay plays the recorded input; it does not go with --autoplay";
    return std::nullopt;
  }
  // An empty string or a zero stands for a flag that was not given. Flags that choose or repeat
  // the levels, such as --level, --levels and --seeds, are left out of this test because they go
  // with a probe.
  if (!options.probe.empty() &&
      (options.autoplay || options.soak > 0 || !options.replay.empty() || !options.record.empty() ||
       options.crowd > 0 || options.shop || !options.screenshot.empty() || options.stateEvery > 0)) {
    error =
        "--probe plays the levels its own way; it does not go with --autoplay, --soak, --record, --replay, "
        "--crowd, --shop, --screenshot or --state-every";
    return std::nullopt;
  }
  // Comparing the two truths with != catches one flag without the other: "--generate 5" alone
  // gives true against false and fails, while both or neither pass.
  if ((options.generate > 0) != !options.out.empty()) {
    error = "--generate N and --out FILE go together";
    return std::nullopt;
  }
  // This holds one way only, as --prove without a file makes its own levels.
  if (!options.levelFile.empty() && options.prove == 0) {
    error = "--level-file goes with --prove";
    return std::nullopt;
  }
  // Either of the two is enough, so the error needs both to be absent.
  if (options.seeds > 0 && options.probe.empty() && options.prove == 0) {
    error = "--seeds goes with --probe or --prove";
    return std::nullopt;
  }
  // A probe combined with --soak has already been refused above, so this message is for runs
  // without one.
  if ((!options.replay.empty() || !options.record.empty()) && options.soak > 0) {
    error = "--soak makes its own input; it does not go with --record or --replay";
    return std::nullopt;
  }
  // Paths and the scene name come back as typed; nothing here has opened a file or looked for a
  // folder, so the caller still has to handle ones that do not exist.
  return options;
}
