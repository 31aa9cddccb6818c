/*
 * Checks what the two analytics clients write to disk: a header line naming the build, followed by
 * one JSON object per event. The social client writes as events are logged, once initialised,
 * while the mobile client holds them in memory until SendEventsBuffer. Tests log events with
 * parameters built by Level, then read the file back through Lines or AllLines and compare the
 * parsed or dumped JSON. The files lie under the engine's data directory, which one test redirects
 * to make writing fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/MobileAnalyticsClient.h"
#include "engine/platform/SocialAnalyticsClient.h"
#include "engine/platform/Version.h"
#include "support/WorldFixture.h"

namespace {

using engine::AnalyticsParameters;
using Json = nlohmann::ordered_json;

class AnalyticsTest : public testing_support::WorldFixture {
 protected:
  /// Every line of the file, the header first.
  static std::vector<Json> AllLines(const std::filesystem::path& file) {
    // A missing file gives an empty list, while a line that is not valid JSON makes parse throw
    // and so fails the test.
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  /// The events: every line after the header.
  static std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines = AllLines(file);
    EXPECT_FALSE(lines.empty());
    // The expectation above does not stop the function, and erasing from an empty vector is
    // undefined, hence the second check.
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }
  // The id is a float even when it is whole, so that tests can see 3 written as 3.0.
  static AnalyticsParameters Level(int32_t number, float id) {
    AnalyticsParameters parameters;
    parameters.Set("level_number", number).Set("level_id", id);
    return parameters;
  }
};

TEST_F(AnalyticsTest, ParametersKeepOrderAndTypes) {
  AnalyticsParameters parameters = Level(12, 5.0f);
  // Sets level_number a second time: the key must keep its first place while its value changes
  // from 12 to 13.
  parameters.Set("stage", 2).Set("name", "forest").Set("ratio", 0.1f).Set("level_number", 13);
  const Json json = parameters.ToJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_id", "stage", "name", "ratio"}));
  EXPECT_TRUE(json["level_number"].is_number_integer());
  EXPECT_EQ(json["level_number"], 13);  // replaced in place
  EXPECT_TRUE(json["level_id"].is_number_float());
  // 5.0 keeps its decimal point, so a reader still sees a float. The ratio must print as 0.1: a
  // float simply widened to double would print as 0.10000000149011612.
  EXPECT_EQ(json.dump(), R"({"level_number":13,"level_id":5.0,"stage":2,"name":"forest","ratio":0.1})");
}

TEST_F(AnalyticsTest, SocialClientWritesOneLinePerEventOnceInitialised) {
  engine::SocialAnalyticsClient client;
  // Dropped rather than queued: the file read below holds two events, without this one.
  client.LogAppEvent("ignored", std::nullopt, Level(1, 1.0f));
  EXPECT_FALSE(std::filesystem::exists(engine::SocialAnalyticsClient::File()));

  client.Initialize();
  ASSERT_TRUE(client.IsInitialized());
  client.LogAppEvent("level_start", std::nullopt, Level(3, 3.0f));
  AnalyticsParameters failed = Level(12, 5.0f);
  failed.Set("stage", 2);
  client.LogAppEvent("level_failed", 1.5f, failed);

  const std::vector<Json> lines = Lines(engine::SocialAnalyticsClient::File());
  ASSERT_EQ(lines.size(), 2u);
  // With no value to sum, the valueToSum key is left out instead of being written as null.
  EXPECT_EQ(lines[0].dump(), R"({"event":"level_start","parameters":{"level_number":3,"level_id":3.0}})");
  EXPECT_EQ(lines[1]["event"], "level_failed");
  // 1.5 is exact in both float and double, so plain equality works.
  EXPECT_EQ(lines[1]["valueToSum"], 1.5);
  EXPECT_TRUE(lines[1]["parameters"]["stage"].is_number_integer());
  EXPECT_EQ(lines[1]["parameters"]["stage"], 2);
  EXPECT_TRUE(engine::SocialAnalyticsClient::File().string().starts_with(DataDir().string()));
}

TEST_F(AnalyticsTest, MobileClientBuffersUntilSentAndKeepsWhatCouldNotBeWritten) {
  engine::MobileAnalyticsClient client;
  client.ReportEvent("level_start", Level(3, 3.0f));
  client.ReportEvent("level_complete", Level(3, 3.0f));
  EXPECT_EQ(client.BufferedCount(), 2u);
  EXPECT_FALSE(std::filesystem::exists(engine::MobileAnalyticsClient::File()));

  // A data directory below a plain file cannot be written to.
  std::ofstream(DataDir() / "blocker") << "x";
  engine::DataDirectory::Set(DataDir() / "blocker" / "data");
  client.SendEventsBuffer();
  // A failed write must leave the buffer whole, so that the next send can deliver both events.
  EXPECT_EQ(client.BufferedCount(), 2u);

  engine::DataDirectory::Set(DataDir());
  client.SendEventsBuffer();
  EXPECT_EQ(client.BufferedCount(), 0u);
  client.SendEventsBuffer();  // nothing buffered: nothing written
  const std::vector<Json> lines = Lines(engine::MobileAnalyticsClient::File());
  // Exactly two lines show that neither the failed send nor the empty one added or repeated an
  // event.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"event":"level_start","parameters":{"level_number":3,"level_id":3.0}})");
  EXPECT_EQ(lines[1]["event"], "level_complete");
  EXPECT_TRUE(lines[1]["parameters"]["level_id"].is_number_float());
}

TEST_F(AnalyticsTest, EachFileStartsWithOneHeaderNamingTheBuild) {
  engine::SocialAnalyticsClient social;
  social.Initialize();
  engine::MobileAnalyticsClient mobile;
  // The second round appends to files that already exist, which is where a repeated header would
  // appear. One header and two events make the three lines expected below.
  for (int batch = 0; batch < 2; ++batch) {
    social.LogAppEvent("level_start", std::nullopt, Level(1, 1.0f));
    mobile.ReportEvent("level_start", Level(1, 1.0f));
    mobile.SendEventsBuffer();
  }
  for (const auto& file : {engine::SocialAnalyticsClient::File(), engine::MobileAnalyticsClient::File()}) {
    SCOPED_TRACE(file.string());
    const std::vector<Json> lines = AllLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const Json& header = lines[0]["header"];
    EXPECT_EQ(header["game"], "throng");
    EXPECT_EQ(header["version"], engine::Version::Number());
    EXPECT_EQ(header["commit"], engine::Version::Commit());
    EXPECT_FALSE(lines[1].contains("header"));
    EXPECT_FALSE(lines[2].contains("header"));
    EXPECT_EQ(lines[2]["event"], "level_start");
  }
}

}  // namespace
