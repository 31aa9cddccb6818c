// Inputs kept from fuzzing the preference store's reader (fuzz/PrefsFuzz.cpp),
// each the whole of prefs.json: the store either reads it or sets it aside
// untouched, and goes on writing either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/platform/PreferenceStore.h"
#include "support/WorldFixture.h"

namespace {

const std::filesystem::path kInputs = std::filesystem::path(THRONG_TEST_DATA_DIR) / "fuzz_regressions" / "prefs";

// Every file in the folder has its line here: the Level it reads (-1: none), or nullopt when the file is set aside.
const std::map<std::string, std::optional<int>> kTable = {
    {"int_min_and_max.json", 2147483647},
    {"negative_zero.json", 0},
    {"duplicate_keys.json", 2},  // the last one counts
    {"bom.json", 4},
    {"odd_unicode_keys.json", 5},
    {"long_key.json", 6},
    {"nul_in_key.json", -1},             // an odd key, but written back escaped
    {"deep_arrays.json", std::nullopt},  // nested too deep to write back
    {"deep_objects_unclosed.json", std::nullopt},
    {"huge_integer.json", -1},  // a readable object: Money saturates, Level is absent
    {"number_beyond_double.json", std::nullopt},
    {"just_below_int_min.json", -1},
    {"exponent_integer.json", 100},
    {"nul_after_object.json", std::nullopt},  // was read up to the NUL
    {"invalid_utf8_key.json", std::nullopt},
    {"lone_surrogate_key.json", std::nullopt},
    {"truncated.json", std::nullopt},
    {"empty.json", std::nullopt},
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using PrefsFuzzRegressionTest = testing_support::WorldFixture;

TEST_F(PrefsFuzzRegressionTest, EveryKeptInputIsReadOrSetAsideWhole) {
  for (const auto& entry : std::filesystem::directory_iterator(kInputs)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto expected = kTable.find(name);
    ASSERT_NE(expected, kTable.end()) << "no line in the table for " << name;
    const std::filesystem::path folder = DataDir() / name;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.json";
    std::filesystem::copy_file(entry.path(), file);
    const std::string bytes = ReadBytes(file);

    engine::PreferenceStore store(file);
    if (expected->second) {
      EXPECT_TRUE(store.SetAside().empty());
      EXPECT_EQ(store.GetInt("Level", -1), *expected->second);
    } else {
      ASSERT_FALSE(store.SetAside().empty()) << "read instead of set aside";
      EXPECT_EQ(ReadBytes(store.SetAside()), bytes) << "the set-aside file lost bytes";
      EXPECT_FALSE(store.HasKey("Level"));
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    ASSERT_TRUE(store.SetInt("Money", 9));
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("Money"), 9);
  }
}

}  // namespace
