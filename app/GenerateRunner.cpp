/*
 * Builds the level's text in memory and only then writes it, so a load error in the generator
 * leaves the output path untouched. Either failure prints a message and gives exit code 1.
 */
#include "GenerateRunner.h"

#include <cstdio>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/LoadError.h"
#include "generator/GeneratedLevels.h"

int RunGenerate(const Options& options) {
  std::string text;
  try {
    text = GeneratedLevels::Generator().Generate(options.seed, options.generate);
  } catch (const engine::LoadError& error) {
    std::fprintf(stderr, "throng: %s\n", error.what());
    return 1;
  }
  std::string error;
  if (!engine::AtomicFile::Write(options.out, text, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  std::printf("throng: level %d (seed %llu) written to %s\n", options.generate,
              static_cast<unsigned long long>(options.seed), options.out.c_str());
  return 0;
}
