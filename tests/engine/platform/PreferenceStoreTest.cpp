#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "support/WorldFixture.h"

namespace {

class PreferenceStoreTest : public testing_support::WorldFixture {
 protected:
  std::filesystem::path File() const { return DataDir() / "store" / "prefs.json"; }
  void Write(const std::string& text) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
      if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(PreferenceStoreTest, AWriteIsOnDiskWhenTheCallReturns) {
  engine::PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("Level"));
  ASSERT_TRUE(store.SetInt("Level", 3));
  ASSERT_TRUE(store.SetInt("Money", -20));
  engine::PreferenceStore reopened(File());
  EXPECT_EQ(reopened.GetInt("Level"), 3);
  EXPECT_EQ(reopened.GetInt("Money"), -20);
  EXPECT_EQ(reopened.GetInt("Missing", 7), 7);
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "prefs.json");  // no temporary file left behind
  }
}

TEST_F(PreferenceStoreTest, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
  const char* corrupt[] = {
      "",                              // empty
      "{\"Level\": 3",                 // truncated
      "\x01\x02\xff garbage",          // junk
      "[1, 2]",                        // wrong root
      "{\"Level\": \"three\"}",        // wrong type
      "{\"Level\": 2.5}",              // not an integer
      "{\"Money\": 3000000000}",       // does not fit 32 bits
      "{\"Money\": 99999999999999999999}",
  };
  for (const char* text : corrupt) {
    SCOPED_TRACE(text);
    std::filesystem::remove_all(File().parent_path());
    Write(text);
    engine::PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("Money"));
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.SetAside(), aside[0]);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(store.SetInt("Level", 1));  // and the game goes on
  }
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFile) {
  engine::PreferenceStore store(File());
  ASSERT_TRUE(store.SetInt("Money", 5));
  const std::string before = Read();
  // A directory where the temporary file should go makes the write fail.
  std::filesystem::path blocker = File();
  blocker += ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directories(blocker / "x");
  EXPECT_FALSE(store.SetInt("Money", 6));
  EXPECT_EQ(store.GetInt("Money"), 5);
  EXPECT_EQ(Read(), before);
}

TEST_F(PreferenceStoreTest, OpeningClearsTemporaryFilesOfDeadWritersOnly) {
  Write("{\"Level\": 2}");
  const pid_t dead = ::fork();
  if (dead == 0) _exit(0);
  ::waitpid(dead, nullptr, 0);
  auto temporary = [&](const std::string& suffix) {
    std::filesystem::path path = File();
    path += ".tmp-" + suffix;
    std::ofstream(path) << "{\"Level\": 9";
    return path;
  };
  const auto ofDead = temporary(std::to_string(dead));
  const auto ofLive = temporary("1");  // the namespace's init is always running
  const auto notOurs = temporary("backup");
  engine::PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_FALSE(std::filesystem::exists(ofDead));
  EXPECT_TRUE(std::filesystem::exists(ofLive));
  EXPECT_TRUE(std::filesystem::exists(notOurs));
}

}  // namespace
