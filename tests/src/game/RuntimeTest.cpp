/*
 * Tests how the runtime picks and spawns a level, and what it reports when a level starts, is won,
 * lost or restarted. Make stores a level number, creates GameData, fills a container with marked
 * templates and hands it to a new Runtime; the first Step then spawns. The mark carries the
 * template index, so a spawned copy tells where it came from. Reports are read back from the two
 * analytics files, which stay unwritten unless a SocialAnalyticsManager was created first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Log.h"
#include "engine/platform/MobileAnalyticsClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/SocialAnalyticsClient.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/Runtime.h"
#include "game/SocialAnalyticsManager.h"
#include "support/WorldFixture.h"

namespace {

/// Tags each spawned level with its template index.
class LevelMark : public engine::Behaviour {
 public:
  int index = -1;
  void Fields(engine::FieldVisitor& f) override { f("index", index); }
};

class RuntimeTest : public testing_support::WorldFixture {
 protected:
  void TearDown() override {
    // The event is static and outlives the test, while the handler captures locals of the test
    // body; it has to go before the next test raises the event.
    Runtime::OnSpawnLevel().Remove(this);
    WorldFixture::TearDown();
  }
  /// A runtime with `count` level templates; nothing spawned yet.
  Runtime* Make(int count, int level) {
    engine::Prefs::SetInt("Level", level);
    Create("GameData")->AddComponent<GameData>();
    GameData::Level = level;  // the store reads a level below 1 as 1; the runtime still copes with one
    auto* container = Create("Levels")->AddComponent<LevelContainer>();
    for (int i = 0; i < count; ++i) {
      // Template objects aren't found by the world's type search, which is why Spawned gives -1
      // until a level really exists.
      engine::GameObject* templateRoot = World().CreateTemplateObject("level" + std::to_string(i));
      templateRoot->AddComponent<LevelMark>()->index = i;
      container->Levels.push_back(engine::Prefab::FromObject(templateRoot));
    }
    Runtime* runtime = Create("Runtime")->AddComponent<Runtime>();
    runtime->levelContainer = container;
    return runtime;
  }
  int Spawned() {
    const auto marks = World().FindObjectsOfType<LevelMark>();
    return marks.empty() ? -1 : marks.back()->index;
  }
  /// The events of an analytics file (the lines after its header).
  std::vector<nlohmann::json> Lines(const std::filesystem::path& file) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json entry = nlohmann::json::parse(line);
      if (!entry.contains("header")) lines.push_back(std::move(entry));
    }
    return lines;
  }
};

// Levels 1 to 20 use the template one below their number. Lower numbers wrap around from the end:
// 0 gives index 19 and -1 gives 18. Level 21 lies beyond the last template, so any index from 0 to
// 19 will do.
TEST_F(RuntimeTest, LevelNumberChoosesTheTemplate) {
  struct Case {
    int level;
    int expected;  // -1: any
  } cases[] = {{1, 0}, {20, 19}, {0, 19}, {-1, 18}, {21, -1}};
  for (const Case& c : cases) {
    Runtime* runtime = Make(20, c.level);
    Step();
    const int spawned = Spawned();
    if (c.expected >= 0) {
      EXPECT_EQ(spawned, c.expected) << c.level;
    } else {
      EXPECT_GE(spawned, 0);
      EXPECT_LT(spawned, 20);
    }
    EXPECT_EQ(static_cast<int>(runtime->levelId), spawned);
    // Loops over a copy, since destroying objects changes the world's own list. Just the roots are
    // destroyed, as their children go with them; this leaves an empty world for the next case.
    for (engine::GameObject* object : std::vector<engine::GameObject*>(World().Objects())) {
      if (!object->GetTransform().Parent()) World().DestroyImmediate(object);
    }
  }
}

// With level 25 and 20 templates the choice is random. Thirty respawns have to show more than one
// index, which a draw made once and then kept would not.
TEST_F(RuntimeTest, BeyondTheLastTemplateEachSpawnDrawsAgain) {
  Runtime* runtime = Make(20, 25);
  Step();
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    runtime->RestartScene();
    Step();
    seen.insert(static_cast<int>(runtime->levelId));
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(RuntimeTest, SpawnIsAnnouncedBeforeTheLevelExists) {
  Runtime* runtime = Make(3, 2);
  // Starts at -2 to tell "handler never ran" from the -1 that Spawned returns when no level
  // exists.
  int existingAtAnnouncement = -2;
  Runtime::OnSpawnLevel().Add(this, [&] { existingAtAnnouncement = Spawned(); });
  Step();
  EXPECT_EQ(existingAtAnnouncement, -1);
  EXPECT_EQ(Spawned(), 1);
  (void)runtime;
}

// The order matters: level 4 is reported before the number moves on to 5. Reporting after the
// increase would credit the win to the next level.
TEST_F(RuntimeTest, WinReportsTheLevelWonThenAdvancesAndReloads) {
  Runtime* runtime = Make(10, 4);
  Create("Social")->AddComponent<SocialAnalyticsManager>();
  Step();
  runtime->OnWinRestartScene();
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 5);
  const auto social = Lines(engine::SocialAnalyticsClient::File());
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(social[0]["event"], "level_complete");
  EXPECT_EQ(social[0]["parameters"]["level_number"], 4);
  const auto mobile = Lines(engine::MobileAnalyticsClient::File());
  ASSERT_EQ(mobile.size(), 1u);
  EXPECT_EQ(mobile[0]["parameters"]["level_id"], 4.0);
}

TEST_F(RuntimeTest, LossAndRestartKeepTheLevel) {
  Runtime* runtime = Make(10, 3);
  Create("Social")->AddComponent<SocialAnalyticsManager>();
  Step();
  // Stage 2 is chosen so that the failure report can't pass with the default stage 1. The restart
  // report carries no stage at all.
  GameData::Instance()->SetGameStage2();
  runtime->OnLoseRestartScene();
  runtime->OnPauseRestartScene();
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 3);
  const auto social = Lines(engine::SocialAnalyticsClient::File());
  ASSERT_EQ(social.size(), 2u);
  EXPECT_EQ(social[0]["event"], "level_failed");
  EXPECT_EQ(social[0]["parameters"]["stage"], 2);
  EXPECT_EQ(social[1]["event"], "level_restart");
  EXPECT_FALSE(social[1]["parameters"].contains("stage"));
}

// No SocialAnalyticsManager is created here, and neither analytics file may appear, so the mobile
// reports depend on the social service too.
TEST_F(RuntimeTest, NothingIsReportedWhileTheSocialServiceIsNotInitialised) {
  Runtime* runtime = Make(10, 3);
  Step();
  runtime->OnStartLevel();
  runtime->OnLoseRestartScene();
  EXPECT_FALSE(std::filesystem::exists(engine::MobileAnalyticsClient::File()));
  EXPECT_FALSE(std::filesystem::exists(engine::SocialAnalyticsClient::File()));
}

TEST_F(RuntimeTest, ReportedLevelIdIsTheTemplatePosition) {
  // Fixes the random sequence, because level 12 of 10 templates is drawn and not computed.
  engine::Random::InitState(7);
  Runtime* runtime = Make(10, 12);
  Create("Social")->AddComponent<SocialAnalyticsManager>();
  Step();
  // Capture begins after the spawn, so the log holds what OnStartLevel writes and nothing from the
  // set-up.
  engine::LogCapture log;
  runtime->OnStartLevel();
  const auto social = Lines(engine::SocialAnalyticsClient::File());
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(social[0]["parameters"]["level_number"], 12);
  // The reported id counts from 1 while levelId counts from 0: template index 3 would be reported
  // as 4. The level number stays 12, whichever template was drawn.
  EXPECT_EQ(social[0]["parameters"]["level_id"], runtime->levelId + 1);
  EXPECT_TRUE(log.Contains("level_start: 12"));
}

}  // namespace
