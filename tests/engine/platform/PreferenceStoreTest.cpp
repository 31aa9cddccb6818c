/*
 * Opens a key-value store on a JSON file in different starting states and checks what it reads,
 * what it writes back and what it does to the file. A corrupt file is moved aside whole, while a
 * path that is no regular file stays where it is. Values set while the disk write fails are still
 * held in memory and go out with the next write that works. Most checks open a second store on the
 * same path or read the file directly, so that they see the disk and not the first store's memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "support/WorldFixture.h"

namespace {

class PreferenceStoreTest : public testing_support::WorldFixture {
 protected:
  // The file has a folder of its own, so a table-driven test can wipe everything between rows by
  // removing the parent.
  std::filesystem::path File() const { return DataDir() / "store" / "prefs.json"; }
  void Write(const std::string& text) {
    std::filesystem::create_directories(File().parent_path());
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before a store opens it.
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> found;
    // directory_iterator throws when the folder is missing, so call this only once the parent
    // folder exists.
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
  // Opened while the first store is still alive: the values must already be in the file, with no
  // help from a destructor.
  engine::PreferenceStore reopened(File());
  EXPECT_EQ(reopened.GetInt("Level"), 3);
  EXPECT_EQ(reopened.GetInt("Money"), -20);
  EXPECT_EQ(reopened.GetInt("Missing", 7), 7);
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "prefs.json");  // no temporary file left behind
  }
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreKeptAsideWholeAndTheStoreStartsEmpty) {
  // The last two rows are well-formed JSON with a good Level. One is refused for its 100 nested
  // arrays, and the other for its size alone, being 12 bytes over the limit.
  const std::string corrupt[] = {
      "",                      // empty
      "{\"Level\": 3",         // truncated
      "\x01\x02\xff garbage",  // junk
      "[1, 2]",                // wrong root
      "{\"Money\": 1e400}",    // beyond a double
      "{\"Level\": 3, \"Deep\": " + std::string(100, '[') + std::string(100, ']') + "}",
      "{\"Level\": 3}" + std::string(engine::PreferenceStore::kMaxFileBytes, ' '),  // too large to read
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text.substr(0, 40));
    // Removes the set-aside file of the previous row as well; otherwise the count of one below
    // would fail from the second row on.
    std::filesystem::remove_all(File().parent_path());
    Write(text);
    engine::PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("Money"));
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.SetAside(), aside[0]);
    // The file was moved and not copied, which leaves the path free for the SetInt at the end.
    EXPECT_FALSE(std::filesystem::exists(File()));
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the set-aside file is kept as it was";
    EXPECT_TRUE(store.SetInt("Level", 1));  // and the game goes on
  }
}

TEST_F(PreferenceStoreTest, ReadableFilesKeepEveryKeyAndWriteTheOthersBackAsTheyWere) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* text;
    // Empty when the key is absent or its value is no whole number: "three", true, [5] and 2.5
    // give nothing, while 1e2 reads as 100. Integers beyond 64 bits are clamped, so
    // 18446744073709551615 reads as kMax.
    std::optional<int64_t> level, money;  // as read in 64 bits
    // Clamped to the range of int and not wrapped: -3000000000 gives the lowest int. The -1
    // appears only where Money has no usable number.
    int moneyIn32Bits;                    // GetInt("Money", -1)
  } cases[] = {
      {R"({"Level": 3, "Money": 40, "Theme": "dark"})", 3, 40, 40},
      {R"({"Level": 3, "Money": 40, "Unlocked": [1, "two", {"x": null}], "Ratio": 0.25})", 3, 40, 40},
      {R"({"Level": "three", "Money": 40})", std::nullopt, 40, 40},
      {R"({"Level": [5], "Money": true})", std::nullopt, std::nullopt, -1},
      {R"({"Level": 2.5, "Money": 1e2})", std::nullopt, 100, 100},
      {R"({"Level": 3000000000, "Money": -3000000000})", 3000000000, -3000000000, std::numeric_limits<int>::min()},
      {R"({"Level": 9223372036854775807, "Money": -9223372036854775808})", kMax, kMin, std::numeric_limits<int>::min()},
      {R"({"Money": 18446744073709551615})", std::nullopt, kMax, std::numeric_limits<int>::max()},
      {R"({"Money": 184467440737095516150})", std::nullopt, kMax, std::numeric_limits<int>::max()},
      {R"({})", std::nullopt, std::nullopt, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove_all(File().parent_path());
    Write(c.text);
    engine::PreferenceStore store(File());
    EXPECT_TRUE(store.SetAside().empty());
    EXPECT_EQ(store.GetInt64("Level"), c.level);
    EXPECT_EQ(store.GetInt64("Money"), c.money);
    // HasKey follows what can be read as a number, so {"Money": true} counts as having no Money
    // although the key stays in the file.
    EXPECT_EQ(store.HasKey("Money"), c.money.has_value());
    EXPECT_EQ(store.GetInt("Money", -1), c.moneyIn32Bits);

    ASSERT_TRUE(store.SetInt("Level", 7));
    // Starts from the original text and replaces Level alone, even where Level was a string or an
    // array. Both sides are parsed, so spacing and key order don't matter.
    nlohmann::json expected = nlohmann::json::parse(c.text);
    expected["Level"] = 7;
    EXPECT_EQ(nlohmann::json::parse(Read()), expected) << "every other key is written back as it was";
    EXPECT_EQ(engine::PreferenceStore(File()).GetInt("Level"), 7);
  }
}

TEST_F(PreferenceStoreTest, SeveralValuesGoInOneWrite) {
  engine::PreferenceStore store(File());
  ASSERT_TRUE(store.SetInts({{"Level", 4}, {"Money", 90}}));
  EXPECT_EQ(nlohmann::json::parse(Read()), nlohmann::json({{"Level", 4}, {"Money", 90}}));
  // Names Money alone; Level from the earlier call must stay in the file.
  ASSERT_TRUE(store.SetInts({{"Money", 95}}));
  EXPECT_EQ(engine::PreferenceStore(File()).GetInt("Level"), 4);
  EXPECT_EQ(engine::PreferenceStore(File()).GetInt("Money"), 95);
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFileAndPlayGoesOnWithTheNewValuesToldOnce) {
  engine::PreferenceStore store(File());
  ASSERT_TRUE(store.SetInt("Money", 5));
  const std::string before = Read();
  // A directory where the temporary file should go makes the write fail, as a full or read-only folder does.
  std::filesystem::path blocker = File();
  // Matches the name the store gives its temporary file, which ends in the id of the writing
  // process. If that naming changes, this folder blocks nothing and the writes below succeed.
  blocker += ".tmp-" + std::to_string(::getpid());
  // The child keeps the folder from being empty, so a plain remove can't clear it out of the way.
  std::filesystem::create_directories(blocker / "x");
  engine::LogCapture log;
  EXPECT_FALSE(store.SetInt("Money", 6));
  // A second failure with new values: both must be held, yet no second problem may be logged.
  EXPECT_FALSE(store.SetInts({{"Money", 7}, {"Level", 2}}));
  EXPECT_EQ(store.GetInt("Money"), 7) << "the won level's values are played with";
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_EQ(Read(), before) << "the file keeps the last values that were written whole";
  ASSERT_EQ(log.Problems().size(), 1u) << "the player is told once, not at every write";
  EXPECT_NE(log.Problems()[0].find("progress cannot be saved"), std::string::npos) << log.Problems()[0];

  std::filesystem::remove_all(blocker);
  // Sets Money only. Level 2 was part of a failed write, so finding it in the file shows that the
  // whole held state is written.
  EXPECT_TRUE(store.SetInt("Money", 8));
  EXPECT_EQ(engine::PreferenceStore(File()).GetInt("Level"), 2) << "the next write stores everything held";
}

TEST_F(PreferenceStoreTest, AFileThatIsNoRegularFileIsLeftInPlaceAndNeverWrittenOver) {
  // Root reads any file whatever its mode, so a FIFO and a folder stand in for another user's file here;
  // tests/e2e/hostile_files.sh runs the mode-000 file as another user.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  } cases[] = {
      {"FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "(a FIFO)"},
      {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); },
       "(a folder)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(File().parent_path());
    std::filesystem::create_directories(File().parent_path());
    c.make(File());
    // Has to exist before the store, because the problem is logged while the store is being
    // opened.
    engine::LogCapture log;
    engine::PreferenceStore store(File());
    EXPECT_TRUE(SetAsideFiles().empty());
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find(c.problem), std::string::npos) << log.Problems()[0];
    // These paths must not be reported as corrupt, since nothing was read from them or set aside.
    EXPECT_EQ(log.Problems()[0].find("corrupt"), std::string::npos) << log.Problems()[0];
    // The write is refused, but the value is still held and readable for the rest of the session.
    EXPECT_FALSE(store.SetInt("Level", 4));
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_FALSE(std::filesystem::is_regular_file(File())) << "nothing was written in its place";
  }
}

TEST_F(PreferenceStoreTest, OpeningClearsTemporaryFilesOfDeadWritersOnly) {
  Write("{\"Level\": 2}");
  const pid_t dead = ::fork();
  // _exit skips the exit handlers and stream flushing that the child inherited from the test
  // runner. Once the parent has waited for it, the id belongs to no running process.
  if (dead == 0) _exit(0);
  ::waitpid(dead, nullptr, 0);
  auto temporary = [&](const std::string& suffix) {
    std::filesystem::path path = File();
    path += ".tmp-" + suffix;
    // A cut-off file with a different Level: had the store taken any of these up, Level would not
    // read as 2.
    std::ofstream(path) << "{\"Level\": 9";
    return path;
  };
  const auto ofDead = temporary(std::to_string(dead));
  const auto ofLive = temporary("1");  // the namespace's init is always running
  // The suffix is no process id, so it names no writer that could be dead, and the file must stay.
  const auto notOurs = temporary("backup");
  engine::PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_FALSE(std::filesystem::exists(ofDead));
  EXPECT_TRUE(std::filesystem::exists(ofLive));
  EXPECT_TRUE(std::filesystem::exists(notOurs));
}

}  // namespace
