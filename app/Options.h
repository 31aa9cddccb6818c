#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// Command-line flags of the throng executable.
struct Options {
  bool help = false;
  bool headless = false;
  bool verbose = false;
  int frames = 600;  // headless run length
  uint64_t seed = 1;
  std::string assetsDir;
  std::string dataDir;
  std::string scene = "GameScene";

  /// Parses argv; on a bad flag returns nothing and fills `error`.
  static std::optional<Options> Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};
