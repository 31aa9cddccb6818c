// The web build has no off-screen EGL context: screenshots come from the desktop build or the page itself.
#include <cstdio>

#include "Options.h"
#include "RecordedPlay.h"
#include "ScreenshotRunner.h"

int RunScreenshot(const Options& options, RecordedPlay& play) {
  (void)play;
  std::fprintf(stderr, "throng: --screenshot %s: the web build draws only into its page; use the desktop build\n",
               options.screenshot.c_str());
  return 2;
}
