/*
 * Checks that a LogCapture keeps debug lines apart from warnings and errors, leaves out trace and
 * info lines, and still sees a warning below the minimum level.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace {

using engine::Log;

TEST(LogTest, CaptureKeepsDebugLinesApartFromWarningsAndErrors) {
  Log::SetMinimumLevel(Log::Level::Error);  // a hidden warning is still a problem
  engine::LogCapture log;
  Log::Debug("coin");
  Log::Trace("trace");
  Log::Info("info");
  Log::Warning("odd");
  Log::Error("broken");
  Log::SetMinimumLevel(Log::Level::Info);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"coin"});
  EXPECT_EQ(log.Problems(), (std::vector<std::string>{"[warning] odd", "[error] broken"}));
  log.Clear();
  EXPECT_TRUE(log.Problems().empty());
  {
    // Both captures receive the error, and the end of the inner one must not detach the outer.
    engine::LogCapture inner;
    Log::Error("both see it");
  }
  Log::Error("after the inner one is gone");
  EXPECT_EQ(log.Problems(), (std::vector<std::string>{"[error] both see it", "[error] after the inner one is gone"}));
}

}  // namespace
