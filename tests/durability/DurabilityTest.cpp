// Kills the banking helper (bank_loop) with SIGKILL at random moments, many
// times over, and after every kill checks prefs.json the way a restarted game
// would find it; the next run of the helper goes on from there, as the game
// would.
//
// The helper banks each win as the game does: the level's money is added to
// the stored total (SaveMoneyToPrefs), then the level advances
// (IncreaseLevelData); then it buys a level of Sturdy when the money allows
// (or, at the cap, sells them all back), and it acknowledges each call once it
// returned. After a kill the file parses as one whole JSON object of Level,
// Money and the Sturdy level, and its state is the one after the last
// acknowledged call (old) or the one after the call in flight (new). Money
// banked without its next level would be banked again by the next start, and
// money spent without the upgrade is lost; so every state found must also
// hold exactly the money of the levels won before it, less what its upgrade
// levels cost. Nothing else named after the store may stay behind except the
// killed writer's own temporary file, and the next start of the store clears
// that.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "durability/CollectedOnLevel.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "shop/ShopCatalog.h"

extern char** environ;

namespace {

struct Progress {
  int level = 1;  // what a first start stores
  int money = 0;
  int sturdy = 0;
  bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
  return "Level " + std::to_string(p.level) + ", Money " + std::to_string(p.money) + ", Sturdy " +
         std::to_string(p.sturdy);
}

const std::vector<int>& SturdyPrices() {
  static const std::vector<int> prices = [] {
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
    return ShopCatalog::Shipped().Get(UpgradeId::Sturdy).prices;
  }();
  return prices;
}

/// What the first `levels` levels of Sturdy cost together.
int Cost(int levels) {
  int cost = 0;
  for (int i = 0; i < levels; ++i) cost += SturdyPrices()[static_cast<size_t>(i)];
  return cost;
}

/// The money of every level before `level`, banked once each.
int BankedBefore(int level) {
  int money = 0;
  for (int won = 1; won < level; ++won) money += CollectedOnLevel(won);
  return money;
}

struct Call {
  std::string name;
  Progress state;  // stored once the call returned
};

/// The helper's call after `last` (empty: the first of a run), and what it stores.
Call NextCall(const std::string& last, const Progress& p) {
  const int cap = static_cast<int>(SturdyPrices().size());
  if (last == "Banked") return {"Advanced", p};
  if (last == "Advanced" && p.sturdy == cap) return {"Sold", {p.level, p.money + Cost(cap), 0}};
  if (last == "Advanced" && p.money >= SturdyPrices()[static_cast<size_t>(p.sturdy)]) {
    return {"Bought", {p.level, p.money - SturdyPrices()[static_cast<size_t>(p.sturdy)], p.sturdy + 1}};
  }
  return {"Banked", {p.level + 1, p.money + CollectedOnLevel(p.level), p.sturdy}};
}

/// The file as a restarted game reads it; fails the test unless it is one whole object of just these keys.
std::optional<Progress> ReadWhole(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return Progress{};
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  const auto integer = [&](const char* key) { return root.contains(key) && root[key].is_number_integer(); };
  if (root.is_discarded() || !root.is_object() || !integer("Level") || !integer("Money") ||
      root.size() != (root.contains("Upgrade.Sturdy") ? 3u : 2u) ||
      (root.contains("Upgrade.Sturdy") && !integer("Upgrade.Sturdy"))) {
    ADD_FAILURE() << "prefs.json is not one whole object of Level, Money and Sturdy:\n" << text.str();
    return std::nullopt;
  }
  return Progress{root["Level"].get<int>(), root["Money"].get<int>(), root.value("Upgrade.Sturdy", 0)};
}

/// Reads the helper's output into `text` until it holds `until` or the pipe ends.
void ReadOutput(int fd, std::string& text, std::string_view until = {}) {
  char buffer[4096];
  while (until.empty() || text.find(until) == std::string::npos) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.append(buffer, static_cast<size_t>(n));
  }
}

std::vector<Call> Acknowledgements(const std::string& output) {
  std::vector<Call> calls;
  std::istringstream lines(output.substr(output.find('\n') + 1));  // after "Started"
  for (Call c; lines >> c.name >> c.state.level >> c.state.money >> c.state.sturdy;) calls.push_back(c);
  return calls;
}

/// Starts the helper with its stdout on a pipe; the pipe's read end goes to `output`.
pid_t StartBanking(const std::filesystem::path& directory, int& output) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string program = THRONG_BANK_LOOP;
  const std::string dir = directory.string();
  const std::string assets = THRONG_ASSETS_DIR;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), const_cast<char*>(assets.c_str()),
                  nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  output = pipeEnds[0];
  return pid;
}

TEST(SaveDurability, KilledWhileBankingTheFileHoldsTheOldOrTheNewValues) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("throng-durability-" + std::to_string(::getpid()));
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  struct RemoveAtEnd {
    const std::filesystem::path& directory;
    ~RemoveAtEnd() { std::filesystem::remove_all(directory); }
  } removeAtEnd{directory};
  const std::filesystem::path file = directory / "prefs.json";

  std::mt19937 random(20240611);
  constexpr int kKills = 200;
  // On a busy machine (ctest runs many programs at once) the helper may not reach its first write
  // within the delay; such kills prove nothing, so the delay grows and more runs are made.
  int longestDelay = 20000;
  Progress stored;
  std::set<std::string> unswept;  // temporary files of killed helpers no later start has cleared yet
  int killedMidWrite = 0;
  int boughtOrSold = 0;
  int runsThatWrote = 0;
  int runs = 0;
  for (; (runs < kKills || runsThatWrote < kKills / 2) && runs < 4 * kKills && !HasFailure(); ++runs) {
    const int run = runs;
    int output = -1;
    const pid_t pid = StartBanking(directory, output);
    ASSERT_GT(pid, 0) << "cannot start " << THRONG_BANK_LOOP;
    // The delay runs from the helper's first line, so loading the program does not eat it.
    std::string text;
    ReadOutput(output, text, "Started\n");
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, longestDelay)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ReadOutput(output, text);
    ::close(output);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper ended by itself, status " << status;
    ASSERT_TRUE(text.starts_with("Started\n")) << text;
    const std::vector<Call> acknowledged = Acknowledgements(text);

    SCOPED_TRACE("run " + std::to_string(run) + " from " + Describe(stored) + ", " +
                 std::to_string(acknowledged.size()) + " calls acknowledged");
    Call last{"", stored};
    for (size_t i = 0; i < acknowledged.size(); ++i) {
      const Call expected = NextCall(last.name, last.state);
      ASSERT_EQ(acknowledged[i].name, expected.name) << "call " << i;
      ASSERT_EQ(acknowledged[i].state, expected.state) << "call " << i << ": " << Describe(acknowledged[i].state);
      last = expected;
    }
    const Progress old = last.state;
    const Progress next = NextCall(last.name, last.state).state;
    const std::optional<Progress> found = ReadWhole(file);
    ASSERT_TRUE(found);
    ASSERT_TRUE(*found == old || *found == next)
        << "found " << Describe(*found) << ", expected " << Describe(old) << " or " << Describe(next);
    ASSERT_EQ(found->money, BankedBefore(found->level) - Cost(found->sturdy)) << "found " << Describe(*found);
    boughtOrSold += static_cast<int>(std::count_if(acknowledged.begin(), acknowledged.end(), [](const Call& c) {
      return c.name == "Bought" || c.name == "Sold";
    }));

    // A helper that wrote has opened the store, which swept the earlier writers' files.
    if (!acknowledged.empty()) unswept.clear();
    const std::string ownTemporary = "prefs.json.tmp-" + std::to_string(pid);
    unswept.insert(ownTemporary);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (name == "prefs.json") continue;
      ASSERT_TRUE(unswept.count(name)) << "stray file " << name << " in the data directory";
      if (name == ownTemporary) ++killedMidWrite;
    }
    if (!acknowledged.empty()) {
      ++runsThatWrote;
      longestDelay = std::max(longestDelay * 9 / 10, 20000);
    } else {
      longestDelay = std::min(longestDelay * 2, 200000);
    }
    stored = *found;
  }

  // The next start sweeps the killed writer's temporary file and reads the last state.
  engine::PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Level", 1), stored.level);
  EXPECT_EQ(reopened.GetInt("Money", 0), stored.money);
  EXPECT_EQ(reopened.GetInt("Upgrade.Sturdy", 0), stored.sturdy);
  EXPECT_TRUE(reopened.SetAside().empty());
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    EXPECT_EQ(entry.path().filename(), "prefs.json");
  // Kills that never reached a write prove nothing; most must land among the writes, and
  // enough inside one (the killed writer's temporary file left behind).
  EXPECT_GE(runsThatWrote, kKills / 2);
  EXPECT_GE(killedMidWrite, kKills / 10);
  EXPECT_GE(boughtOrSold, kKills / 4) << "purchases were among the writes";
  std::printf("%d of %d kills after some writes, %d while a temporary file was open; stored %s\n", runsThatWrote, runs,
              killedMidWrite, Describe(stored).c_str());
}

}  // namespace
